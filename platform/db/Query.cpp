/*
 * Runs statements on a Connection. Values bound by name are kept in params_, and bindAll matches
 * them to the statement's own parameter names when open() or execute() prepares the text that
 * translateSql returns. open() prepares exactly one statement, steps it to its end and copies
 * every row into a shared Result; the cursor (row_), value() and rows() then read only that copy.
 * execute() prepares and runs each statement of the text in turn. setSql, clear, open and execute
 * all begin with close(), so an earlier result and cursor never outlive a new statement.
 */
#include "platform/db/Query.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Dates.h"
#include "platform/db/Dialect.h"
#include "platform/db/Statement.h"
#include "platform/db/StoredText.h"

#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace db {

// Null (UnknownType) gives empty text. A double is written with at most 15 significant digits, so
// 0.1 reads "0.1" and not its full binary expansion. A date goes through dates::toBrazilian but a
// date-time through dates::toStored.
QString valueToString(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Double: {
        const double d = v.toDouble();
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    case QMetaType::QDate:
        return dates::toBrazilian(v.toDate());
    case QMetaType::QDateTime:
        return dates::toStored(v.toDateTime());
    default:
        // A value that has a type but is null also reads as empty text, not as its type's printed
        // default.
        if (v.isNull())
            return QString();
        return v.toString();
    }
}

qint64 valueToInt(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return 0;
    case QMetaType::Double:
        // std::llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qint64(std::llround(v.toDouble()));
    case QMetaType::QString: {
        // Text is trimmed and read first as an integer, then as a number: " 12 " gives 12, "3.6"
        // gives 4, and text that is neither gives 0.
        const QString s = v.toString().trimmed();
        bool ok = false;
        const qint64 i = s.toLongLong(&ok);
        if (ok)
            return i;
        const double d = s.toDouble(&ok);
        return ok ? qint64(std::llround(d)) : 0;
    }
    default:
        return v.toLongLong();
    }
}

bool valueToBool(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return false;
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        // Other text goes through valueToInt, so "false" and "abc" give false while "2" and "0.6"
        // give true (0.6 rounds to 1).
        return valueToInt(v) != 0;
    }
    case QMetaType::Double:
        return v.toDouble() != 0.0;
    default:
        return v.toLongLong() != 0;
    }
}

QDateTime valueToDateTime(const QVariant& v)
{
    // Only text, date-time and date convert; anything else, null included, gives an invalid
    // QDateTime.
    switch (v.typeId()) {
    case QMetaType::QString:
        return dates::fromStored(v.toString());
    case QMetaType::QDateTime:
        return dates::wallClock(v.toDateTime());
    case QMetaType::QDate:
        return dates::make(v.toDate());
    default:
        return QDateTime();
    }
}

Currency valueToCurrency(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return Currency();
    case QMetaType::Double: {
        // A number beyond what the program holds (written from outside it) reads as the largest
        // amount of its sign rather than as another, smaller one.
        const double d = v.toDouble();
        Currency c;
        // fromDouble's return tells whether d fits. When it does not, NaN gives zero, and any
        // other value, infinities included, gives the maximum amount with d's sign.
        if (Currency::fromDouble(d, &c))
            return c;
        return std::isnan(d) ? Currency() : d < 0 ? -Currency::maximum() : Currency::maximum();
    }
    case QMetaType::QString: {
        Currency c;
        // Text that parseStored rejects reads as zero money.
        return Currency::parseStored(v.toString(), &c) ? c : Currency();
    }
    default:
        if (v.canConvert<qint64>())
            return Currency::fromRaw(v.toLongLong() * 10000);
        return Currency();
    }
}

namespace {

QString bareName(const QString& name)
{
    // Strips one leading ':', '@' or '$', so ":Nome", "@Nome" and "Nome" all name the same
    // parameter. bindValue and bindAll both apply it, which is what lets their names match.
    return (name.startsWith(u':') || name.startsWith(u'@') || name.startsWith(u'$')) ? name.mid(1) : name;
}

} // namespace

Query::Query(Connection& connection) : connection_(&connection)
{
}

void Query::setSql(const QString& sql)
{
    close();
    sql_ = sql;
}

void Query::clear()
{
    close();
    sql_.clear();
    params_.clear();
}

void Query::bindValue(const QString& name, const QVariant& value)
{
    const QString key = bareName(name);
    // Names compare without case after bareName, so binding ":id" and then "ID" overwrites the
    // first value instead of adding a second.
    for (auto& p : params_) {
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    params_.append({key, value});
}

void Query::bindNull(const QString& name)
{
    bindValue(name, QVariant());
}

void Query::bindInt(const QString& name, qint64 value)
{
    bindValue(name, QVariant(value));
}

void Query::bindText(const QString& name, const QString& value)
{
    bindValue(name, QVariant(value));
}

void Query::bindDate(const QString& name, const QDate& value)
{
    // An invalid date binds null; a valid one is kept as the text from dates::toStored, not as a
    // QDate.
    bindValue(name, value.isValid() ? QVariant(dates::toStored(value)) : QVariant());
}

void Query::bindCurrency(const QString& name, Currency value)
{
    // Money is bound as a double, so the engine receives a floating-point value.
    bindValue(name, QVariant(value.toDouble()));
}

void Query::bindBool(const QString& name, bool value)
{
    // Kept as a qint64 0 or 1 so that bindAll takes its integer branch.
    bindValue(name, QVariant(qint64(value ? 1 : 0)));
}

namespace {

// Binds each parameter of a prepared statement from the values given by name.
void bindAll(sqlite3_stmt* stmt, const QVector<QPair<QString, QVariant>>& params, const Connection& conn,
             const QString& sql)
{
    // Walks parameters 1..count. Each one needs a bound value or the call raises, while bound
    // values the statement never names are ignored. An unnamed "?" parameter gets an empty name
    // and matches only a value bound under an empty name.
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* raw = sqlite3_bind_parameter_name(stmt, i);
        const QString name = raw ? bareName(QString::fromUtf8(raw)) : QString();
        const QVariant* value = nullptr;
        for (const auto& p : params) {
            if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
                value = &p.second;
                break;
            }
        }
        if (!value)
            throw DatabaseError(QStringLiteral("Nenhum valor para o parâmetro '%1'").arg(name), conn.path(),
                                sql);
        int rc;
        switch (value->typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt, i);
            break;
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, i, value->toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
            rc = sqlite3_bind_int64(stmt, i, value->toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, i, value->toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value->toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes. It is needed here because b, and the
            // temporary UTF-8 arrays in the cases below, are gone by the end of their case.
            rc = sqlite3_bind_blob(stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            rc = sqlite3_bind_text(stmt, i, dates::toStored(value->toDate()).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime:
            rc = sqlite3_bind_text(stmt, i, dates::toStored(value->toDateTime()).toUtf8().constData(), -1,
                                   SQLITE_TRANSIENT);
            break;
        default: {
            if (value->isNull()) {
                rc = sqlite3_bind_null(stmt, i);
                break;
            }
            // Every remaining type, QString among them, binds as the bytes of textToStored, with
            // their length passed explicitly.
            const QByteArray t = textToStored(value->toString());
            rc = sqlite3_bind_text(stmt, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            conn.fail(QString(), sql);
    }
}

} // namespace

void Query::open()
{
    close();
    sqlite3* db = connection_->handle();
    const QByteArray text = translateSql(sql_).toUtf8();
    Statement stmt;
    const char* tail = nullptr;
    // Only the first statement is prepared; tail is left pointing at the text after it.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt.handle, &tail) != SQLITE_OK)
        connection_->fail(QString(), sql_);
    // Text that is only whitespace or comments prepares without error but gives no handle.
    if (!stmt.handle)
        throw DatabaseError(QStringLiteral("O comando está vazio"), connection_->path(), sql_);
    {
        // A second statement after the first would be silently left out.
        Statement rest;
        const char* end = text.constData() + text.size();
        // Preparing the tail must give no statement. A trailing semicolon or comment passes, but
        // "SELECT 1; SELECT 2" raises, and so does a tail that fails to parse.
        if (sqlite3_prepare_v2(db, tail, int(end - tail), &rest.handle, nullptr) != SQLITE_OK || rest.handle)
            throw DatabaseError(QStringLiteral("Há texto depois do fim do comando"), connection_->path(),
                                sql_);
    }
    bindAll(stmt.handle, params_, *connection_, sql_);

    const int n = sqlite3_column_count(stmt.handle);
    if (n == 0) // not run: the caller meant execute(), and opening must not write
        throw DatabaseError(QStringLiteral("O comando não retorna registros"), connection_->path(), sql_);
    QStringList columns;
    QStringList tables;
    columns.reserve(n);
    tables.reserve(n);
    for (int i = 0; i < n; ++i) {
        columns << QString::fromUtf8(sqlite3_column_name(stmt.handle, i));
        // For an expression column this is null, which fromUtf8 turns into empty text; tables_
        // feeds the table-qualified lookup in columnIndexes.
        tables << QString::fromUtf8(sqlite3_column_table_name(stmt.handle, i));
    }
    auto result = std::make_shared<Result>(n);
    int rc;
    bool leftOut = false;
    while ((rc = sqlite3_step(stmt.handle)) == SQLITE_ROW) {
        // The limit is checked when the next row arrives. With a limit of 100, a 101st row sets
        // leftOut and stops the loop; a statement with exactly 100 rows ends with DONE, so leftOut
        // stays false.
        if (rowLimit_ > 0 && result->rowCount() >= rowLimit_) {
            leftOut = true;
            rc = SQLITE_DONE;
            break;
        }
        // The loop treats the returned pointer as the row's n consecutive cells and moves it along
        // with i.
        ValueRef* cell = result->appendRow();
        for (int i = 0; i < n; ++i, ++cell) {
            switch (sqlite3_column_type(stmt.handle, i)) {
            case SQLITE_INTEGER:
                result->setInt(cell, sqlite3_column_int64(stmt.handle, i));
                break;
            case SQLITE_FLOAT:
                result->setReal(cell, sqlite3_column_double(stmt.handle, i));
                break;
            case SQLITE_TEXT: {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt.handle, i));
                result->setBytes(cell, ValueType::Text, t, sqlite3_column_bytes(stmt.handle, i));
                break;
            }
            case SQLITE_BLOB: {
                const char* b = static_cast<const char*>(sqlite3_column_blob(stmt.handle, i));
                result->setBytes(cell, ValueType::Blob, b, sqlite3_column_bytes(stmt.handle, i));
                break;
            }
            default:
                result->setNull(cell);
                break;
            }
        }
    }
    if (rc != SQLITE_DONE)
        connection_->fail(QString(), sql_);
    // Members are set only after every row was read, so a failure earlier leaves the query as
    // close() left it at the start.
    columns_ = std::move(columns);
    tables_ = std::move(tables);
    result_ = std::move(result);
    rowsLeftOut_ = leftOut;
    rows_.clear();
    rowsMade_ = false;
    row_ = 0;
    open_ = true;
}

int Query::execute()
{
    // Each statement of the text runs with the same params_, so all parameters of every statement
    // must be bound. The count returned is sqlite3_changes after the last statement run, not a
    // sum: "UPDATE ...; DELETE ..." returns the DELETE's rows.
    close();
    sqlite3* db = connection_->handle();
    const QByteArray text = translateSql(sql_).toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    int changed = 0;
    while (tail < end) {
        Statement stmt;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(db, tail, int(end - tail), &stmt.handle, &next) != SQLITE_OK)
            connection_->fail(QString(), sql_);
        tail = next;
        // An empty piece, such as whitespace or a comment between semicolons, gives no handle and
        // is skipped; tail has already moved past it.
        if (!stmt.handle)
            continue;
        bindAll(stmt.handle, params_, *connection_, sql_);
        int rc;
        // Rows that a statement returns are stepped past and dropped.
        while ((rc = sqlite3_step(stmt.handle)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            connection_->fail(QString(), sql_);
        changed = sqlite3_changes(db);
    }
    return changed;
}

void Query::close()
{
    open_ = false;
    rowsLeftOut_ = false;
    columns_.clear();
    tables_.clear();
    result_.reset();
    rows_.clear();
    rowsMade_ = false;
    row_ = 0;
}

const Result& Query::result() const
{
    // A closed query shows a shared empty Result instead of dereferencing a null pointer.
    static const Result empty;
    return result_ ? *result_ : empty;
}

const QVector<Row>& Query::rows() const
{
    // Built once per result; close() clears rowsMade_, so the next open() builds it again.
    if (!rowsMade_) {
        const Result& r = result();
        QVector<Row> rows;
        rows.reserve(r.rowCount());
        for (int i = 0; i < r.rowCount(); ++i)
            rows.append(r.row(i));
        rows_ = std::move(rows);
        rowsMade_ = true;
    }
    return rows_;
}

int Query::columnIndex(const QString& name) const
{
    const QVector<int> found = columnIndexes(name);
    return found.isEmpty() ? -1 : found.first();
}

QVector<int> Query::columnIndexes(const QString& name) const
{
    QVector<int> found;
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            found.append(i);
    }
    const int dot = name.lastIndexOf(u'.');
    // The qualified form is tried only when the plain name matched nothing and has a dot after its
    // first character. "tb_unidade.Nome" splits at the last dot into table "tb_unidade" and column
    // "Nome", and both must match.
    if (found.isEmpty() && dot > 0) {
        const QString table = name.left(dot);
        const QString column = name.mid(dot + 1);
        for (int i = 0; i < columns_.size(); ++i) {
            if (columns_[i].compare(column, Qt::CaseInsensitive) == 0 &&
                tables_.value(i).compare(table, Qt::CaseInsensitive) == 0)
                found.append(i);
        }
    }
    return found;
}

QVariant Query::value(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name), connection_->path(), sql_);
    return value(i);
}

QVariant Query::value(int column) const
{
    // The column is checked first, so a closed query (no columns) raises here for any position.
    if (column < 0 || column >= columns_.size())
        throw DatabaseError(QStringLiteral("Coluna %1 fora do resultado").arg(column), connection_->path(),
                            sql_);
    // Past the last row (eof), a valid column reads as a null QVariant instead of raising.
    if (row_ >= rowCount())
        return QVariant();
    return result_->value(row_, column);
}

} // namespace db
