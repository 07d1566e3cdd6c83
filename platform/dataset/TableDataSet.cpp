#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetImpl.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/StoredText.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace ds {

namespace {

QString quoteName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The file's own table: a TEMP table of the same name (one made in the SQL console) would
// otherwise hide it from every read and write, and from the change mark, which sees only the file.
QString fileTable(const QString& name)
{
    return QStringLiteral("main.") + quoteName(name);
}

// A statement finalized on every path; failures raise the engine's error with its message.
class Statement {
  public:
    Statement(db::Connection* connection, const QString& sql) : connection_(connection), sql_(sql)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(connection->handle(), text.constData(), int(text.size()), &stmt_, nullptr) !=
            SQLITE_OK)
            fail();
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return stmt_; }

    void bind(int index, const QVariant& v)
    {
        int rc;
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(stmt_, index);
            break;
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob64(stmt_, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            if (v.isNull()) {
                rc = sqlite3_bind_null(stmt_, index);
                break;
            }
            const QByteArray t = db::textToStored(v.toString());
            rc = sqlite3_bind_text64(stmt_, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail();
    }

    // Runs a statement without rows; returns the rows it changed.
    int run()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail();
        return sqlite3_changes(connection_->handle());
    }

    [[noreturn]] void fail()
    {
        const QString message = db::engineMessage(connection_->handle());
        throw db::DatabaseError(message, connection_->path(), sql_,
                                sqlite3_extended_errcode(connection_->handle()));
    }

  private:
    db::Connection* connection_;
    QString sql_;
    sqlite3_stmt* stmt_ = nullptr;
};

FieldType typeFromDeclaration(const QString& declared, int* size)
{
    const QString t = declared.toUpper();
    static const QRegularExpression sizePattern(QStringLiteral("\\((\\d+)\\)"));
    const auto m = sizePattern.match(t);
    *size = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (t.contains(QLatin1String("BOOL")) || t.contains(QLatin1String("BIT")) ||
        t.contains(QLatin1String("YESNO")))
        return FieldType::Boolean;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return FieldType::DateTime;
    if (t.contains(QLatin1String("CURRENCY")) || t.contains(QLatin1String("MONEY")))
        return FieldType::Currency;
    if (t.contains(QLatin1String("INT")))
        return FieldType::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUMERIC")) ||
        t.contains(QLatin1String("DECIMAL")))
        return FieldType::Float;
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BINARY")) ||
        t.contains(QLatin1String("IMAGE")))
        return FieldType::Blob;
    if (t.contains(QLatin1String("MEMO")) || t.contains(QLatin1String("LONG")))
        return FieldType::Memo;
    return FieldType::String;
}

} // namespace

TableDataSet::TableDataSet(db::Connection* connection, const QString& table, QObject* parent)
    : DataSet(parent), connection_(connection), table_(table)
{
}

bool TableDataSet::sourceChanged() const
{
    return !connection_->changeMark(table_).unchangedSince(readMark_);
}

void TableDataSet::keepRowsCurrent(bool wereCurrent)
{
    // The rows held were the table's and the write just made is in them too: they still are.
    // A write inside a transaction may yet be rolled back, and is not counted on.
    if (wereCurrent && !connection_->inTransaction())
        readMark_ = connection_->changeMark(table_);
}

void TableDataSet::readRows(QStringList* columns, std::shared_ptr<const db::Result>* rows)
{
    d->sourcePath = connection_->path();
    // Marked before reading, kept once the rows are read: a write in between makes the next
    // refresh read again, and so does a read that failed. Rows read inside a transaction may
    // yet be rolled back: those are always read again.
    const db::Connection::ChangeMark mark =
        connection_->inTransaction() ? db::Connection::ChangeMark() : connection_->changeMark(table_);
    readMark_ = db::Connection::ChangeMark();
    // The table's columns and its integer key, if it has one.
    QStringList names;
    QVector<FieldType> types;
    QVector<int> sizes;
    int keyColumn = -1;
    int keyParts = 0;
    {
        Statement info(connection_, QStringLiteral("PRAGMA main.table_info(%1)").arg(quoteName(table_)));
        while (sqlite3_step(info.handle()) == SQLITE_ROW) {
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.handle(), 1)));
            const QString type =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.handle(), 2)));
            const int pk = sqlite3_column_int(info.handle(), 5);
            int size = 0;
            types << typeFromDeclaration(type, &size);
            sizes << size;
            if (pk > 0) {
                ++keyParts;
                if (type.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    keyColumn = int(names.size());
            }
            names << name;
        }
    }
    if (names.isEmpty())
        throw db::DatabaseError(QStringLiteral("Tabela inexistente: %1").arg(table_), connection_->path());
    if (keyParts != 1)
        keyColumn = -1;

    // Rows in the table's own order; a table without key carries its rowid for writing.
    // Read by the engine's query (its reader shares repeated texts).
    const QString source = QStringLiteral("main.[") + table_ + u']';
    db::Query select(*connection_);
    select.setSql(keyColumn < 0 ? QStringLiteral("SELECT *, rowid FROM %1 ORDER BY rowid").arg(source)
                                : QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(source));
    select.open();
    *columns = select.columnNames();
    const int n = int(columns->size());
    if (keyColumn < 0) {
        (*columns)[n - 1] = QStringLiteral("rowid");
        d->hiddenColumns = 1;
        d->keyColumn = n - 1;
    } else {
        d->keyColumn = keyColumn;
    }
    types.resize(n);
    sizes.resize(n);
    if (keyColumn < 0)
        types[n - 1] = FieldType::Integer;
    d->columnTypes = types;
    d->columnSizes = sizes;
    *rows = select.sharedResult();
    readMark_ = mark;
}

void TableDataSet::writeInsert(db::Row* row)
{
    const int visible = d->visibleColumns();
    QStringList names;
    QStringList marks;
    QVector<QVariant> values;
    for (int c = 0; c < visible; ++c) {
        // Empty columns are left to the file: a key left empty is given by the engine (the
        // next one), other columns take their defaults.
        if (row->at(c).isNull())
            continue;
        names << quoteName(d->columns.at(c));
        marks << QStringLiteral("?");
        values << row->at(c);
    }
    const QString sql =
        names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(fileTable(table_))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(fileTable(table_), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const bool current = !sourceChanged();
    Statement st(connection_, sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values.at(i));
    if (st.run() != 1)
        throw DataSetError(QStringLiteral("O registro não foi gravado na tabela %1.").arg(table_));
    keepRowsCurrent(current);
    const qint64 id = sqlite3_last_insert_rowid(connection_->handle());
    if (d->keyColumn >= 0 && row->at(d->keyColumn).isNull())
        (*row)[d->keyColumn] = QVariant(id);
}

void TableDataSet::writeUpdate(const db::Row& before, const db::Row& after)
{
    const int visible = d->visibleColumns();
    const int key = d->keyColumn;
    QStringList sets;
    QVector<QVariant> values;
    // Each column written still holds what before says, byte for byte: a change made elsewhere
    // in between touches no row instead of being overwritten.
    QString guards;
    QVector<QVariant> guarded;
    QVector<int> guardedColumns;
    for (int c = 0; c < visible; ++c) {
        const QVariant& a = before.at(c);
        const QVariant& b = after.at(c);
        if (a.isNull() == b.isNull() && a == b && a.typeId() == b.typeId())
            continue;
        sets << quoteName(d->columns.at(c)) + QStringLiteral(" = ?");
        values << b;
        guards += QStringLiteral(" AND %1 IS ? COLLATE BINARY").arg(quoteName(d->columns.at(c)));
        guarded << a;
        guardedColumns << c;
    }
    const QString keyName = d->hiddenColumns ? QStringLiteral("rowid") : quoteName(d->columns.at(key));
    // Nothing changed: still checks that the row is there.
    if (sets.isEmpty())
        sets << keyName + QStringLiteral(" = ") + keyName;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4")
                            .arg(fileTable(table_), sets.join(QStringLiteral(", ")), keyName, guards);
    const bool current = !sourceChanged();
    Statement st(connection_, sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values.at(i));
    st.bind(int(values.size()) + 1, before.at(key));
    for (int i = 0; i < guarded.size(); ++i)
        st.bind(int(values.size()) + 2 + i, guarded.at(i));
    if (st.run() == 0)
        refuseUpdate(before, guardedColumns);
    keepRowsCurrent(current);
}

void TableDataSet::refuseUpdate(const db::Row& before, const QVector<int>& guardedColumns)
{
    // Told apart by what the file holds now: the row gone, the row changed by another hand, or
    // the row there as it was read, which only a rule of the file itself (a trigger) explains.
    db::Row now;
    if (!readStoredRow(before, &now))
        throw DataSetError(QStringLiteral("O registro não foi gravado: ele não existe mais na tabela %1 "
                                          "(foi excluído fora desta tela). Os valores digitados continuam "
                                          "na tela; cancele a edição para descartá-los.")
                               .arg(table_));
    for (int c : guardedColumns) {
        const QVariant& a = before.at(c);
        const QVariant& b = now.value(c);
        if (a.isNull() != b.isNull() || a != b || a.typeId() != b.typeId())
            throw RowChangedWhileSaving(table_);
    }
    throw DataSetError(QStringLiteral("O registro não foi gravado: o arquivo recusou a alteração (uma regra "
                                      "gravada no próprio arquivo da tabela %1, como um gatilho, a impediu). "
                                      "O registro continua no arquivo como estava, e os valores digitados "
                                      "continuam na tela.")
                           .arg(table_));
}

bool TableDataSet::readStoredRow(const db::Row& row, db::Row* stored)
{
    const int key = d->keyColumn;
    if (key < 0 || key >= row.size())
        return false;
    const QString source = QStringLiteral("main.[") + table_ + u']';
    db::Query select(*connection_);
    select.setSql(
        d->hiddenColumns
            ? QStringLiteral("SELECT *, rowid FROM %1 WHERE rowid = :Chave").arg(source)
            : QStringLiteral("SELECT * FROM %1 WHERE [%2] = :Chave").arg(source, d->columns.at(key)));
    select.bindValue(QStringLiteral("Chave"), row.at(key));
    select.open();
    if (select.rowCount() == 0)
        return false;
    // By name: a column added since the rows were read is not one of theirs.
    const db::Row now = select.result().row(0);
    const QStringList names = select.columnNames();
    *stored = db::Row(d->columns.size());
    for (int c = 0; c < d->columns.size(); ++c) {
        const int at = d->hiddenColumns && c == d->columns.size() - 1 ? int(names.size()) - 1
                                                                      : int(names.indexOf(d->columns.at(c)));
        if (at >= 0)
            (*stored)[c] = now.at(at);
    }
    return true;
}

void TableDataSet::writeDelete(const db::Row& row)
{
    const int key = d->keyColumn;
    const QString keyName = d->hiddenColumns ? QStringLiteral("rowid") : quoteName(d->columns.at(key));
    const bool current = !sourceChanged();
    Statement st(connection_, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(fileTable(table_), keyName));
    st.bind(1, row.at(key));
    if (st.run() == 0) {
        // Told apart by what the file holds now: the row gone, or still there, which only a rule
        // of the file itself (a trigger) explains.
        db::Row now;
        if (!readStoredRow(row, &now))
            throw DataSetError(
                QStringLiteral("O registro não foi excluído: ele não existe mais na tabela %1.").arg(table_));
        throw DataSetError(
            QStringLiteral("O registro não foi excluído: o arquivo recusou a exclusão (uma regra "
                           "gravada no próprio arquivo da tabela %1, como um gatilho, a "
                           "impediu). O registro continua no arquivo como estava.")
                .arg(table_));
    }
    keepRowsCurrent(current);
}

// ---------------------------------------------------------------------------------------------

QueryDataSet::QueryDataSet(db::Connection* connection, QObject* parent) : DataSet(parent), query_(*connection)
{
}

void QueryDataSet::readRows(QStringList* columns, std::shared_ptr<const db::Result>* rows)
{
    d->sourcePath = query_.connection().path();
    query_.close();
    query_.open();
    *columns = query_.columnNames();
    *rows = query_.sharedResult();
}

void QueryDataSet::writeInsert(db::Row*)
{
    throw DataSetError(QStringLiteral("Não é possível alterar o resultado de uma consulta."));
}

void QueryDataSet::writeUpdate(const db::Row&, const db::Row&)
{
    throw DataSetError(QStringLiteral("Não é possível alterar o resultado de uma consulta."));
}

void QueryDataSet::writeDelete(const db::Row&)
{
    throw DataSetError(QStringLiteral("Não é possível alterar o resultado de uma consulta."));
}

} // namespace ds
