/*
 * Keeps a source's rows in memory and binds declared, lookup and calculated fields to its columns.
 * A cursor moves over a view that a text filter and a master row narrow and that one column can
 * order. Impl::view holds row indexes in display order and is rebuilt after reads, posts, and
 * filter, order or master changes; a generation counter makes the cached key index and sorted
 * order stale. Edits go to a buffer that post writes through writeInsert or writeEdited, and where
 * the source reads rows back, post compares the buffer with the stored row to catch changes made
 * elsewhere. DataSource objects relay state and data signals to controls and hold them back while
 * controls are disabled.
 */
#include "platform/dataset/DataSet.h"

#include "platform/dataset/DataSetImpl.h"
#include "platform/dataset/ViewOrder.h"
#include "platform/db/Collation.h"
#include "platform/db/DatabaseError.h"

#include <QScopeGuard>
#include <algorithm>

namespace ds {

// QString::toStdString gives UTF-8, so what() returns the Portuguese message as UTF-8 bytes.
DataSetError::DataSetError(const QString& message) : std::runtime_error(message.toStdString())
{
}

// Thrown by writeEdited when the conflict question is answered no. post stops before clearing the
// buffer, so the typed values remain.
SaveRefused::SaveRefused()
    : DataSetError(QStringLiteral("A gravação foi cancelada; os valores digitados continuam na tela."))
{
}

// writeEdited catches this type and compares again, and rethrows it on the fourth race in a row.
RowChangedWhileSaving::RowChangedWhileSaving(const QString& table)
    : DataSetError(QStringLiteral("O registro não foi gravado: ele foi alterado fora desta tela (tabela %1) "
                                  "enquanto era gravado. Os valores digitados continuam na tela; salve "
                                  "de novo para compará-los com o que está no arquivo.")
                       .arg(table))
{
}

namespace {
ConflictQuestion& conflictQuestion()
{
    // A function-local static, built on first use, holds the one process-wide question.
    // writeEdited reads it and setConflictQuestion replaces it.
    static ConflictQuestion question;
    return question;
}
} // namespace

void setConflictQuestion(ConflictQuestion question)
{
    // An empty question makes writeEdited refuse a conflicting save with an error that lists the
    // fields, instead of asking.
    conflictQuestion() = std::move(question);
}

// ---------------------------------------------------------------------------------------------
// Values compared between rows

QString normalizedKey(const QVariant& v, bool caseSensitive)
{
    // Values of different types that mean the same thing get the same key: numbers are prefixed n,
    // texts s, byte arrays b plus hex. Null and empty text give an empty key, which callers treat
    // as no value. The integer 42, the double 42.0 and the text " 42 " all give n42.
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return QStringLiteral("n") + QString::number(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        // A double without a fraction is keyed as an integer, so 3.0 becomes n3. A value such as
        // 2.5 becomes n2.5, written with up to 17 significant digits.
        if (d == double(qint64(d)))
            return QStringLiteral("n") + QString::number(qint64(d));
        return QStringLiteral("n") + QString::number(d, 'g', 17);
    }
    case QMetaType::QString: {
        const QString s = v.toString();
        if (s.isEmpty())
            return QString();
        bool ok = false;
        // A text that parses as a whole number after trimming joins the numeric keys: "007"
        // becomes n7 and matches the integer 7.
        const qint64 i = s.trimmed().toLongLong(&ok);
        if (ok)
            return QStringLiteral("n") + QString::number(i);
        // Case-insensitive keys use case folding; with caseSensitive the text is kept exactly as
        // given.
        return QStringLiteral("s") + (caseSensitive ? s : s.toCaseFolded());
    }
    case QMetaType::QByteArray:
        return QStringLiteral("b") + QString::fromLatin1(v.toByteArray().toHex());
    default:
        if (v.isNull())
            return QString();
        return QStringLiteral("s") + (caseSensitive ? v.toString() : v.toString().toCaseFolded());
    }
}

int compareValues(const QVariant& a, const QVariant& b, FieldType type)
{
    // Returns -1, 0 or 1. A null sorts before any value, and two nulls are equal.
    const bool an = a.isNull();
    const bool bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // Text is ordered by db::compareText, the program's own collation, not by QString's
        // code-unit order.
        return db::compareText(db::valueToString(a), db::valueToString(b));
    case FieldType::DateTime: {
        // Date-times are compared by their engine text, one character at a time, and the result is
        // narrowed to -1, 0 or 1.
        const int r = db::valueToString(a).compare(db::valueToString(b));
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case FieldType::Blob:
        // Blobs are never ordered: every pair compares equal.
        return 0;
    default:
        break;
    }
    // Two 64-bit integers are compared exactly, without going through double.
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
        const qint64 x = a.toLongLong();
        const qint64 y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Otherwise each side becomes a double. A text that does not parse counts as 0, so "abc" sorts
    // level with 0.
    auto number = [](const QVariant& v) {
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            return ok ? d : 0.0;
        }
        return v.toDouble();
    };
    const double x = number(a);
    const double y = number(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

db::ColumnKind columnKind(FieldType type)
{
    // Tells the filter parser how to read a column. String, Memo and any type not listed are read
    // as text.
    switch (type) {
    case FieldType::Integer:
        return db::ColumnKind::Integer;
    case FieldType::Float:
        return db::ColumnKind::Real;
    case FieldType::Boolean:
        return db::ColumnKind::Boolean;
    case FieldType::DateTime:
        return db::ColumnKind::DateTime;
    case FieldType::Currency:
        return db::ColumnKind::Currency;
    case FieldType::Blob:
        return db::ColumnKind::Blob;
    default:
        return db::ColumnKind::Text;
    }
}

int DataSet::Impl::columnOf(const QString& name) const
{
    // Names match without regard to case. The first match wins, and -1 means none.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataSet::Impl::findRow(int column, const QVariant& value)
{
    // Searches through a hash of normalized keys for each column. The hash is built the first time
    // that column is searched and thrown away whenever the generation moves.
    const QString key = normalizedKey(value);
    // A null or empty value has no key and never matches; neither does a negative column.
    if (key.isEmpty() || column < 0)
        return -1;
    if (indexGeneration != generation) {
        keyIndex.clear();
        indexGeneration = generation;
    }
    auto it = keyIndex.find(column);
    if (it == keyIndex.end()) {
        QHash<QString, int> index;
        index.reserve(int(rows.size()));
        // Walking backwards lets each earlier row overwrite a later one with the same key, so
        // duplicates resolve to the lowest index: key n5 in rows 2 and 7 gives 2.
        for (int r = int(rows.size()) - 1; r >= 0; --r) { // the first row wins
            const QString k = normalizedKey(rows.value(r, column));
            if (!k.isEmpty())
                index.insert(k, r);
        }
        it = keyIndex.insert(column, index);
    }
    return it->value(key, -1);
}

// ---------------------------------------------------------------------------------------------
// Messages

namespace {

QString msgInactive()
{
    return QStringLiteral("Operação não permitida: o conjunto de dados está fechado.");
}

QString msgReadOnly()
{
    return QStringLiteral("Não é possível alterar este conjunto de dados: ele é somente leitura.");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// DataSet

DataSet::DataSet(QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
}

DataSet::~DataSet()
{
    // Cuts the link to the master's signal so the lambda that captures this can no longer run.
    if (d->masterConnection)
        disconnect(d->masterConnection);
    // The list is copied because setDataSet(nullptr) unregisters each source, which changes
    // d->sources during the loop.
    const QList<DataSource*> sources = d->sources;
    for (DataSource* s : sources)
        s->setDataSet(nullptr);
}

Field* DataSet::addField(const FieldDef& def)
{
    // Fields can be added only while closed, because placeFields binds them to columns when the
    // dataset opens.
    if (isActive())
        throw DataSetError(
            QStringLiteral("Não é possível incluir o campo '%1' com o conjunto de dados aberto.")
                .arg(def.name));
    FieldDef f = def;
    // A field without a column name binds to the column that has the field's name.
    if (f.column.isEmpty())
        f.column = f.name;
    // findField tries names before columns, so a cached hit on a column name may now belong to the
    // new field's name; the cache is emptied.
    d->fieldByName.clear();
    fields_.push_back(std::make_unique<Field>(this, f, -1));
    return fields_.back().get();
}

Field* DataSet::addField(const QString& name, const QString& column, FieldType type, int size)
{
    FieldDef f;
    f.name = name;
    f.column = column;
    f.type = type;
    f.size = size;
    return addField(f);
}

Field* DataSet::addLookupField(const QString& name, int size, const QString& keyFields, DataSet* lookup,
                               const QString& lookupKeyFields, const QString& lookupResultField)
{
    // A lookup field is text with no column of its own. placeFields gives it index -1, and its
    // keys and lookup table stay in the definition.
    FieldDef f;
    f.name = name;
    f.column = name;
    f.type = FieldType::String;
    f.kind = FieldKind::Lookup;
    f.size = size;
    f.keyFields = keyFields;
    f.lookupDataSet = lookup;
    f.lookupKeyFields = lookupKeyFields;
    f.lookupResultField = lookupResultField;
    return addField(f);
}

Field* DataSet::addCalculatedField(const QString& name, FieldType type, int size)
{
    // placeFields gives a calculated field a slot after the columns, and calculate fills it
    // through onCalcFields.
    FieldDef f;
    f.name = name;
    f.column = name;
    f.type = type;
    f.kind = FieldKind::Calculated;
    f.size = size;
    return addField(f);
}

Field* DataSet::findField(const QString& nameOrColumn) const
{
    // Screens and printouts ask for the same few names again and again, row after row.
    if (Field* known = d->fieldByName.value(nameOrColumn))
        return known;
    // Names are tried before columns, both ignoring case. Only hits are cached, so a miss is
    // searched in full every time.
    Field* found = nullptr;
    for (const auto& f : fields_)
        if (f->name().compare(nameOrColumn, Qt::CaseInsensitive) == 0) {
            found = f.get();
            break;
        }
    if (!found)
        for (const auto& f : fields_)
            if (f->fieldName().compare(nameOrColumn, Qt::CaseInsensitive) == 0) {
                found = f.get();
                break;
            }
    if (found)
        d->fieldByName.insert(nameOrColumn, found);
    return found;
}

Field* DataSet::fieldByName(const QString& nameOrColumn) const
{
    Field* f = findField(nameOrColumn);
    if (!f)
        throw DataSetError(QStringLiteral("Campo '%1' não encontrado.").arg(nameOrColumn));
    return f;
}

// Reads the source and binds the fields to its columns.
void DataSet::loadRows()
{
    QStringList columns;
    std::shared_ptr<const db::Result> rows;
    // The hidden-column count, key column, types and sizes are cleared so this read starts from
    // none.
    d->hiddenColumns = 0;
    d->keyColumn = -1;
    d->columnTypes.clear();
    d->columnSizes.clear();
    // Rows read again replace the ones held, which go first: a large table is never held twice.
    // A read that fails leaves the dataset showing no rows, and the next refresh reads again.
    if (d->rows.size() > 0) {
        d->rows.clear();
        d->view.clear();
        d->ordered.clear();
        d->keyIndex.clear();
        d->cur = -1;
        bof_ = eof_ = true;
        // Moving the generation makes the key index and sorted order built for the dropped rows
        // stale.
        ++d->generation;
    }
    try {
        readRows(&columns, &rows);
    } catch (...) {
        // When the reread of an open dataset fails, calculated fields and controls are refreshed
        // for the empty view before the error propagates.
        if (isActive()) {
            calculate();
            emit dataChanged(nullptr);
        }
        throw;
    }
    d->columns = columns;
    // When the read did not give one type per column, every column's type is guessed from its
    // values.
    if (d->columnTypes.size() != columns.size())
        guessColumnTypes(rows.get());
    makeDefaultFields();
    placeFields();
    // The rows are stored only after the fields are bound, so a missing column throws and leaves
    // no rows held.
    d->rows.reset(std::move(rows));
    ++d->generation;
}

// Kinds of the columns the source did not describe, from their first value.
void DataSet::guessColumnTypes(const db::Result* rows)
{
    const QStringList& columns = d->columns;
    // Every column starts as String with size 0, then takes the type of its first non-null value.
    // A column whose first values are null and then 3.5 becomes Float; a text value leaves it
    // String.
    d->columnTypes.fill(FieldType::String, columns.size());
    d->columnSizes.fill(0, columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        // A column the result does not have stays String.
        const int count = rows && c < rows->columnCount() ? rows->rowCount() : 0;
        for (int r = 0; r < count; ++r) {
            const db::ValueType t = rows->at(r, c).type();
            if (t == db::ValueType::Null)
                continue;
            if (t == db::ValueType::Integer)
                d->columnTypes[c] = FieldType::Integer;
            else if (t == db::ValueType::Real)
                d->columnTypes[c] = FieldType::Float;
            else if (t == db::ValueType::Blob)
                d->columnTypes[c] = FieldType::Blob;
            break;
        }
    }
}

// Without declared data fields, one field per column, made again when the columns changed.
void DataSet::makeDefaultFields()
{
    const QStringList& columns = d->columns;
    const int visible = d->visibleColumns();
    bool anyData = false;
    // Any data field the caller declared, rather than one made here, turns default fields off
    // entirely.
    for (const auto& f : fields_)
        anyData = anyData || (f->kind() == FieldKind::Data && !d->defaultFields);
    if (anyData)
        return;
    // Default fields made before are kept only while they name exactly the visible columns, in
    // order. For example, fields a,b against columns a,b,c differ in count, so they are made
    // again.
    bool same = d->defaultFields;
    if (same) {
        int n = 0;
        for (const auto& f : fields_)
            if (f->kind() == FieldKind::Data)
                same = same && n < visible && f->fieldName() == columns.at(n++);
        same = same && n == visible;
    }
    if (!same) {
        d->fieldByName.clear();
        std::vector<std::unique_ptr<Field>> kept;
        // Lookup and calculated fields survive the rebuild and go back after the new data fields,
        // in their own order.
        for (auto& f : fields_)
            if (f->kind() != FieldKind::Data)
                kept.push_back(std::move(f));
        fields_.clear();
        for (int c = 0; c < visible; ++c) {
            FieldDef def;
            def.name = columns.at(c);
            def.column = columns.at(c);
            def.type = d->columnTypes.at(c);
            def.size = d->columnSizes.value(c);
            // describeColumn, when set, may change each column's definition before its field is
            // made.
            if (describeColumn)
                describeColumn(c, &def);
            fields_.push_back(std::make_unique<Field>(this, def, c));
        }
        for (auto& f : kept)
            fields_.push_back(std::move(f));
    }
    d->defaultFields = true;
}

// Each data field to its column (a field without one raises), each calculated field to its
// slot after the columns; the declared types override the guessed ones.
void DataSet::placeFields()
{
    const QStringList& columns = d->columns;
    const int visible = d->visibleColumns();
    QStringList missing;
    int calcSlots = 0;
    for (const auto& f : fields_) {
        switch (f->kind()) {
        case FieldKind::Data: {
            int c = -1;
            // Only visible columns are searched, so a hidden column never binds a field.
            for (int i = 0; i < visible; ++i)
                if (columns.at(i).compare(f->fieldName(), Qt::CaseInsensitive) == 0) {
                    c = i;
                    break;
                }
            if (c < 0)
                missing << f->fieldName();
            else
                d->columnTypes[c] = f->type();
            f->columnIndex_ = c;
            break;
        }
        case FieldKind::Calculated:
            // Calculated fields take indexes past the last column, in field order. With 5 columns
            // the first gets 5 and the second 6, and rawValue maps them back to calc slots 0 and
            // 1.
            f->columnIndex_ = int(columns.size()) + calcSlots++;
            break;
        case FieldKind::Lookup:
            f->columnIndex_ = -1;
            break;
        }
    }
    // All missing columns are gathered and reported in one error, together with the source's name
    // and path.
    if (!missing.isEmpty())
        throw db::DatabaseError(QStringLiteral("Coluna inexistente em %1: %2")
                                    .arg(sourceName(), missing.join(QStringLiteral(", "))),
                                d->sourcePath);
    // The calculated slots are reset to nulls every time fields are placed.
    d->calc = QVector<QVariant>(calcSlots);
}

QString DataSet::sourceName() const
{
    return objectName();
}

void DataSet::open()
{
    if (isActive())
        return;
    // If loadRows throws, the state is still Inactive.
    loadRows();
    // The filter and order set before opening apply now; a bad one leaves the dataset closed.
    try {
        applyFilterText();
        resolveOrder();
        resolveMaster();
    } catch (...) {
        // A bad filter or order leaves no rows held and the state still Inactive.
        d->rows.clear();
        throw;
    }
    rebuildView();
    // The cursor starts on the first row with bof set; eof is set too only when nothing shows.
    d->cur = d->view.empty() ? -1 : 0;
    bof_ = true;
    eof_ = d->view.empty();
    setState(State::Browse);
    calculate();
    emit dataChanged(nullptr);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::close()
{
    // Closing inside forEachRow would take away the rows being visited, so it throws first.
    refuseDuringWalk();
    if (!isActive())
        return;
    d->buffer.clear();
    d->editRow = -1;
    d->modified = false;
    d->rows.clear();
    d->view.clear();
    d->cur = -1;
    d->filterApplied = false;
    // The filter text and flag are kept, so the next open parses and applies them again.
    d->filter = db::Filter();
    ++d->generation;
    bof_ = eof_ = true;
    setState(State::Inactive);
}

void DataSet::setState(State s)
{
    // stateChanged is emitted only when the state really changes.
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged();
}

void DataSet::checkActive() const
{
    if (!isActive())
        throw DataSetError(msgInactive());
}

void DataSet::refuseDuringWalk() const
{
    // A walk visits the rows it found when it began; rows written, removed, read again or
    // shown otherwise under it would be visited past their end or not at all.
    if (d->walks > 0)
        throw DataSetError(QStringLiteral("Operação não permitida: as linhas de %1 estão sendo percorridas.")
                               .arg(sourceName()));
}

void DataSet::calculate()
{
    // Calculated slots are cleared first, so with no handler or no row they read null.
    for (QVariant& v : d->calc)
        v = QVariant();
    if (!onCalcFields || !hasRow())
        return;
    // inCalc is restored to its old value rather than set false, so a nested calculation keeps it
    // set for the outer one. While it is set, writing a calculated field emits nothing.
    const bool was = d->inCalc;
    d->inCalc = true;
    try {
        onCalcFields(*this);
    } catch (...) {
        d->inCalc = was;
        throw;
    }
    d->inCalc = was;
}

bool DataSet::hasRow() const
{
    // A row is present while a peek is set, while editing or inserting (the buffer), or when the
    // cursor is inside the view.
    return d->peekRow != Impl::NoPeek || state_ == State::Edit || state_ == State::Insert ||
           (d->cur >= 0 && d->cur < int(d->view.size()));
}

QVariant DataSet::rawValue(int column) const
{
    const int n = int(d->columns.size());
    // Columns past the source's count are calculated slots: with 5 columns, column 6 reads slot 1.
    if (column >= n) {
        const int slot = column - n;
        return slot < d->calc.size() ? d->calc.at(slot) : QVariant();
    }
    if (column < 0)
        return QVariant();
    // The row read is the peeked row if one is set, else the edit buffer while editing, else the
    // cursor's row.
    int row = d->peekRow;
    if (row == Impl::NoPeek) {
        if (state_ == State::Edit || state_ == State::Insert)
            row = Impl::PeekBuffer;
        else if (d->cur >= 0 && d->cur < int(d->view.size()))
            row = d->view[size_t(d->cur)];
        else
            return QVariant();
    }
    if (row == Impl::PeekBuffer)
        return column < d->buffer.size() ? d->buffer.at(column) : QVariant();
    return d->rows.value(row, column);
}

void DataSet::setRawValue(Field* field, const QVariant& v)
{
    // Calculated values go straight to their slot, even on a closed or read-only dataset.
    // dataChanged is emitted only when the write comes from outside onCalcFields.
    if (field->kind() == FieldKind::Calculated) {
        const int slot = field->columnIndex() - int(d->columns.size());
        if (slot >= 0 && slot < d->calc.size())
            d->calc[slot] = v;
        if (!d->inCalc)
            emit dataChanged(field);
        return;
    }
    checkActive();
    if (!canModify())
        throw DataSetError(msgReadOnly());
    // A field without a column, such as a lookup, writes nothing.
    if (field->columnIndex() < 0)
        return;
    if (state_ == State::Browse) {
        // AutoEdit: a control writing a browsing dataset starts an edit (a row on an empty one).
        if (d->view.empty())
            insert();
        else
            edit();
    }
    d->buffer[field->columnIndex()] = v;
    // modified makes checkBrowseMode post instead of cancel when the cursor later moves.
    d->modified = true;
    if (onCalcFields)
        calculate();
    emit dataChanged(field);
    // Fields that follow the one changed: lookups by it and the calculated ones.
    for (const auto& f : fields_) {
        if (f->kind() == FieldKind::Lookup) {
            const QStringList keys = f->def().keyFields.split(u';');
            for (const QString& k : keys)
                if (k.trimmed().compare(field->fieldName(), Qt::CaseInsensitive) == 0 ||
                    k.trimmed().compare(field->name(), Qt::CaseInsensitive) == 0) {
                    emit dataChanged(f.get());
                    break;
                }
        } else if (f->kind() == FieldKind::Calculated && onCalcFields) {
            emit dataChanged(f.get());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// View: filter, master link and order

void DataSet::applyFilterText()
{
    d->filterApplied = false;
    d->filter = db::Filter();
    // The filter applies only while filtered_ is on and the text is not blank. A parse error
    // propagates with no filter applied.
    if (!filtered_ || filterText_.trimmed().isEmpty())
        return;
    d->filter = db::Filter::parse(filterText_, filterColumns());
    d->filterApplied = true;
}

db::Filter::ColumnLookup DataSet::filterColumns() const
{
    Impl* impl = d.get();
    // Resolves names to visible columns only, with each column's current kind, String when
    // unknown. It holds Impl by pointer, so it is valid only while this dataset lives.
    return [impl](const QString& column, int* index, db::ColumnKind* kind) {
        const int c = impl->columnOf(column);
        if (c < 0 || c >= impl->visibleColumns())
            return false;
        *index = c;
        *kind = columnKind(impl->columnTypes.value(c, FieldType::String));
        return true;
    };
}

void DataSet::resolveOrder()
{
    d->orderColumn = -1;
    if (indexField_.trimmed().isEmpty())
        return;
    Field* f = findField(indexField_.trimmed());
    // A data field orders by its bound column. Otherwise the name is tried as a raw column, and an
    // unknown or hidden one throws.
    int c = (f && f->kind() == FieldKind::Data) ? f->columnIndex() : d->columnOf(indexField_.trimmed());
    if (c < 0 || c >= d->visibleColumns())
        throw DataSetError(QStringLiteral("Campo '%1' não encontrado.").arg(indexField_));
    d->orderColumn = c;
}

void DataSet::takeOrder(const QString& column)
{
    const QString before = indexField_;
    indexField_ = column;
    try {
        resolveOrder();
    } catch (...) {
        // An order that names no column leaves the one in force.
        indexField_ = before;
        // The old name resolved before, so resolving it again restores orderColumn before the
        // error propagates.
        resolveOrder();
        throw;
    }
}

void DataSet::resolveMaster()
{
    d->detailColumn = -1;
    d->linkedValue = QVariant();
    if (!d->master)
        return;
    Field* f = findField(d->detailField);
    // The detail column is the named data field's column or, failing that, a column with that
    // name.
    d->detailColumn = (f && f->kind() == FieldKind::Data) ? f->columnIndex() : d->columnOf(d->detailField);
    if (d->detailColumn < 0)
        throw DataSetError(QStringLiteral("Campo '%1' não encontrado.").arg(d->detailField));
    d->linkedValue = masterValue();
}

QVariant DataSet::masterValue() const
{
    // Null when there is no master, its dataset is missing or closed, or the field is not found.
    // rowShows then hides every detail row.
    if (!d->master || !d->master->dataSet() || !d->master->dataSet()->isActive())
        return QVariant();
    Field* f = d->master->dataSet()->findField(d->masterField);
    return f ? f->value() : QVariant();
}

bool DataSet::rowShows(int rowIndex) const
{
    const RowStore& rows = d->rows;
    if (d->master) {
        // With a master, a row shows only when its detail key equals the master's. A null or empty
        // link value hides every row.
        const QString want = normalizedKey(d->linkedValue);
        if (want.isEmpty() || normalizedKey(rows.value(rowIndex, d->detailColumn)) != want)
            return false;
    }
    // The filter reads each row through two accessors: the converted value and the raw cell.
    if (d->filterApplied)
        return d->filter.matches([&rows, rowIndex](int i) { return rows.value(rowIndex, i); },
                                 [&rows, rowIndex](int i) { return rows.cell(rowIndex, i); });
    return true;
}

void DataSet::rebuildView()
{
    const int n = int(d->rows.size());
    d->view.clear();
    if (d->orderColumn >= 0) {
        // The full sort runs again only when the rows, the order column or the row count changed.
        // Filter and master changes reuse the cached order.
        if (d->orderedGeneration != d->generation || d->orderedColumn != d->orderColumn ||
            int(d->ordered.size()) != n) {
            d->view.resize(size_t(n));
            for (int i = 0; i < n; ++i)
                d->view[size_t(i)] = i;
            sortView(); // stable: the rows that show keep the same order among themselves
            // The sorted order is parked in ordered, and the view is refilled from it below.
            d->ordered.swap(d->view);
            d->orderedGeneration = d->generation;
            d->orderedColumn = d->orderColumn;
            d->view.clear();
        }
        if (!d->master && !d->filterApplied) {
            d->view = d->ordered;
            return;
        }
        // Tested in the order the rows are stored, which reads memory straight through, then
        // taken in the present order.
        std::vector<char> shows(size_t(n), 0);
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += (shows[size_t(i)] = rowShows(i) ? 1 : 0);
        // shows is indexed by row index. With rows 1 and 3 showing and the order 3,0,1,4,2, the
        // view becomes 3,1.
        d->view.reserve(size_t(count));
        for (int r : d->ordered)
            if (shows[size_t(r)])
                d->view.push_back(r);
        return;
    }
    // Without an order, the view holds the rows that show in storage order.
    d->view.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        if (rowShows(i))
            d->view.push_back(i);
}

void DataSet::sortView()
{
    if (d->orderColumn < 0)
        return; // rows indexes ascending: the source's own order
    sortByColumn(d->rows, d->orderColumn, d->columnTypes.value(d->orderColumn, FieldType::String), d->view);
}

int DataSet::viewPosition(int rowIndex) const
{
    // A linear search of the view; -1 when the row does not show.
    const auto it = std::find(d->view.begin(), d->view.end(), rowIndex);
    return it == d->view.end() ? -1 : int(it - d->view.begin());
}

// After the view changed under the cursor: that row where it still shows, else the nearest.
void DataSet::placeCursor(int rowIndex, int oldPosition)
{
    const int n = int(d->view.size());
    int pos = rowIndex >= 0 ? viewPosition(rowIndex) : -1;
    // When the row no longer shows, the old position clamped into the view is used: position 9 in
    // a view of 4 rows becomes 3.
    if (pos < 0)
        pos = n == 0 ? -1 : std::clamp(oldPosition, 0, n - 1);
    d->cur = pos;
    // Both flags are true only for an empty view; otherwise both are cleared.
    bof_ = eof_ = (n == 0);
}

void DataSet::goFirstAfterChange()
{
    d->cur = d->view.empty() ? -1 : 0;
    bof_ = true;
    eof_ = d->view.empty();
    calculate();
    emit dataChanged(nullptr);
    if (afterScroll)
        afterScroll(*this);
}

// ---------------------------------------------------------------------------------------------
// Cursor

bool DataSet::isEmpty() const
{
    // An insert in progress counts as a row even when the view is empty.
    return d->view.empty() && state_ != State::Insert;
}

int DataSet::recNo() const
{
    // An insert has no place yet, so recNo is 0, the same as with no cursor; otherwise the number
    // is 1-based.
    if (state_ == State::Insert || state_ == State::Inactive || d->cur < 0)
        return 0;
    return d->cur + 1;
}

int DataSet::recordCount() const
{
    return int(d->view.size());
}

void DataSet::first()
{
    // checkBrowseMode posts a modified edit or cancels an unmodified one before moving. A failing
    // post stops the move.
    checkActive();
    checkBrowseMode();
    goFirstAfterChange();
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    // On an empty view cur becomes -1 and both flags are set.
    d->cur = int(d->view.size()) - 1;
    eof_ = true;
    bof_ = d->view.empty();
    calculate();
    emit dataChanged(nullptr);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::next()
{
    moveBy(1);
}

void DataSet::prior()
{
    moveBy(-1);
}

void DataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    // A move toward an edge already reached does nothing and does not call afterScroll.
    if (distance == 0 || (distance > 0 && eof_) || (distance < 0 && bof_))
        return;
    const int n = int(d->view.size());
    const int before = d->cur;
    bof_ = eof_ = false;
    // The target is clamped into the view, and reaching an edge sets eof or bof. From position 3
    // of 5 rows, moveBy(10) lands on 4 with eof set.
    long target = long(d->cur) + distance;
    if (target > n - 1) {
        target = n - 1;
        eof_ = true;
    }
    if (target < 0) {
        target = n == 0 ? -1 : 0;
        bof_ = true;
    }
    if (n == 0)
        bof_ = eof_ = true;
    d->cur = int(target);
    // dataChanged fires only when the position changed, but afterScroll runs for every move not
    // refused above.
    if (d->cur != before) {
        calculate();
        emit dataChanged(nullptr);
    }
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::forEachRow(const std::function<void()>& visit)
{
    // Points rawValue at each row that shows through peekRow and recalculates, without moving the
    // cursor. The walks count makes edits, reloads and view changes throw during the visit.
    checkActive();
    checkBrowseMode();
    // Rows are marked by index from the view and visited in that index order, so a sorted view is
    // walked in storage order.
    std::vector<char> shows(size_t(d->rows.size()), 0);
    for (int r : d->view)
        shows[size_t(r)] = 1;
    const int savedPeek = d->peekRow;
    const QVector<QVariant> savedCalc = d->calc;
    ++d->walks;
    // The guard restores the peek, the calculated values and the walk count even when visit
    // throws.
    auto restore = qScopeGuard([this, savedPeek, &savedCalc] {
        --d->walks;
        d->peekRow = savedPeek;
        d->calc = savedCalc;
    });
    for (int r = 0; r < int(shows.size()); ++r) {
        if (!shows[size_t(r)])
            continue;
        d->peekRow = r;
        calculate();
        visit();
    }
}

void DataSet::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    const int n = int(d->view.size());
    if (n == 0)
        return;
    // Record numbers are 1-based and clamped: 0 or less goes to the first row, past the count to
    // the last. bof and eof are cleared even at an edge.
    const int target = std::clamp(recNo, 1, n) - 1;
    bof_ = eof_ = false;
    if (target != d->cur) {
        d->cur = target;
        calculate();
        emit dataChanged(nullptr);
    }
    if (afterScroll)
        afterScroll(*this);
}

bool DataSet::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive)
{
    checkActive();
    Field* f = fieldByName(fieldName);
    // A data field compares through its engine value, so typed text converts the way the field
    // would store it. A value that does not convert is simply not found.
    QVariant target = value;
    if (f->kind() == FieldKind::Data) {
        try {
            target = f->toEngine(value);
        } catch (const DataSetError&) {
            return false;
        }
    }
    checkBrowseMode();
    // checkBrowseMode comes after the conversion, so a failed conversion returns false without
    // touching a pending edit. caseInsensitive inverts normalizedKey's flag.
    const QString want = normalizedKey(target, !caseInsensitive);
    int found = -1;
    for (int pos = 0; pos < int(d->view.size()) && found < 0; ++pos) {
        QVariant v;
        // Data fields read the stored cell directly. Other fields are evaluated per row through a
        // RowPeek, which recalculates.
        if (f->kind() == FieldKind::Data) {
            v = d->rows.value(d->view[size_t(pos)], f->columnIndex());
        } else {
            RowPeek peek(*this, pos + 1);
            v = f->value();
        }
        if (normalizedKey(v, !caseInsensitive) == want)
            found = pos;
    }
    if (found < 0)
        return false;
    standOn(found);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Editing

namespace {
// An empty text is no value: typed and erased again, it is what the row started with.
bool sameValue(const QVariant& a, const QVariant& b)
{
    // A null and an empty text are the same. Any other pair compares with QVariant equality.
    const bool aEmpty = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool bEmpty = b.isNull() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    return a == b;
}
} // namespace

bool DataSet::readStoredRow(const db::Row&, db::Row*)
{
    // Returns false: no stored row is read back here.
    return false;
}

FieldConflict DataSet::conflictAt(int column, const db::Row& stored, const db::Row& typed)
{
    // Starts from the column name and the engine texts. When a data field shows that column, its
    // label and display texts are used instead.
    FieldConflict conflict{d->columns.value(column), db::valueToString(stored.value(column)),
                           db::valueToString(typed.value(column)), d->columns.value(column)};
    for (const auto& f : fields_)
        if (f->kind() == FieldKind::Data && f->columnIndex() == column) {
            // The field shows the buffer while editing: it is lent each row for a moment.
            const db::Row kept = d->buffer;
            conflict.field = f->displayLabel();
            conflict.name = f->fieldName();
            // The buffer is swapped for the stored row and then the typed row, so displayText
            // formats each one as the field would; the kept buffer is then put back.
            d->buffer = stored;
            conflict.stored = f->displayText();
            d->buffer = typed;
            conflict.typed = f->displayText();
            d->buffer = kept;
            break;
        }
    return conflict;
}

db::Row DataSet::writeEdited(const db::Row& read, const db::Row& typedRow)
{
    // A copy: the typed row is the buffer, which the fields are lent below to show values.
    const db::Row typed = typedRow;
    // Without read-back, the typed row is written against the row as read and kept as it is.
    if (!readsBack()) {
        writeUpdate(read, typed);
        return typed;
    }
    const int visible = d->visibleColumns();
    // What the user changed is measured against the row as it was read; what another hand
    // changed, against what the user was last told the file holds.
    QVector<int> changed;
    // A column counts as changed when its typed value differs from the value read, with empty text
    // equal to null.
    for (int c = 0; c < visible; ++c)
        if (!sameValue(typed.value(c), read.value(c)))
            changed << c;
    db::Row told = read;
    for (int raced = 0;;) {
        db::Row stored;
        if (!readStoredRow(read, &stored))
            throw DataSetError(QStringLiteral("O registro não foi gravado: ele não existe mais na tabela %1 "
                                              "(foi excluído fora desta tela). Os valores digitados "
                                              "continuam na tela; cancele a edição para descartá-los.")
                                   .arg(sourceName()));
        QVector<FieldConflict> conflicts;
        // A column conflicts only when the file changed it since the user was last told and not to
        // the typed value. For example, read A, typed B, stored C conflicts; stored B does not.
        for (int c : changed)
            if (!sameValue(stored.value(c), told.value(c)) && !sameValue(stored.value(c), typed.value(c)))
                conflicts << conflictAt(c, stored, typed);
        if (conflicts.isEmpty()) {
            // Only the fields the user changed are written; the others keep the file's values.
            db::Row wanted = stored;
            for (int c : changed)
                wanted[c] = typed.value(c);
            try {
                writeUpdate(stored, wanted);
            } catch (const RowChangedWhileSaving&) {
                // Changed between the comparison and the write: compared again, a few times.
                if (++raced > 3)
                    throw;
                continue;
            }
            db::Row now;
            // The row kept is the file's row after the write when it can be read, else the row
            // written.
            return readStoredRow(wanted, &now) ? now : wanted;
        }
        const ConflictQuestion& ask = conflictQuestion();
        // Without a question handler, the save fails with each field's stored and typed texts.
        if (!ask) {
            QStringList said;
            for (const FieldConflict& c : conflicts)
                said << QStringLiteral("%1 (no arquivo: \"%2\"; digitado: \"%3\")")
                            .arg(c.field, c.stored, c.typed);
            throw DataSetError(QStringLiteral("O registro não foi gravado: outro programa alterou %1 depois "
                                              "que ele foi lido.")
                                   .arg(said.join(QStringLiteral(", "))));
        }
        // A no throws SaveRefused. A yes loops to read the row again and write the changed values
        // over it.
        if (!ask(*this, sourceName(), conflicts))
            throw SaveRefused();
        told = stored; // asked again only if the file changes once more
    }
}

void DataSet::insert()
{
    refuseDuringWalk();
    checkActive();
    if (!canModify())
        throw DataSetError(msgReadOnly());
    checkBrowseMode();
    d->buffer = db::Row(d->columns.size());
    d->editRow = -1;
    // insertAt keeps the cursor's position, so post can put the cursor back there.
    d->insertAt = d->cur;
    if (d->master && d->detailColumn >= 0)
        d->buffer[d->detailColumn] = masterValue(); // a detail row belongs to the master's row
    setState(State::Insert);
    // If calculation or onNewRecord throws, the insert is dropped and the dataset is back in
    // Browse.
    try {
        calculate();
        if (onNewRecord)
            onNewRecord(*this);
    } catch (...) {
        d->buffer.clear();
        setState(State::Browse);
        calculate();
        emit dataChanged(nullptr);
        throw;
    }
    // modified is reset after onNewRecord, so defaults set there do not force a post. startRow
    // keeps them as the baseline for rowChanged.
    d->modified = false;
    d->startRow = d->buffer;
    emit dataChanged(nullptr);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::append()
{
    // The same as insert: post appends the new row to the store in either case.
    insert();
}

void DataSet::edit()
{
    refuseDuringWalk();
    checkActive();
    if (isEditing())
        return;
    if (!canModify())
        throw DataSetError(msgReadOnly());
    if (d->view.empty() || d->cur < 0)
        throw DataSetError(QStringLiteral("Não há registro para editar."));
    // The buffer is a copy of the cursor's stored row, and editRow remembers where it goes back.
    d->editRow = d->view[size_t(d->cur)];
    d->buffer = d->rows.row(d->editRow);
    d->modified = false;
    d->startRow = d->buffer;
    setState(State::Edit);
    calculate();
    emit dataChanged(nullptr);
}

void DataSet::post()
{
    checkActive();
    // No walk guard here: a walk starts only in browse mode, and edit and insert refuse during one.
    if (!isEditing())
        return;
    // beforePost may throw to stop the post before anything is written.
    if (beforePost)
        beforePost(*this);
    // A failure below leaves the state and the typed values as they are.
    int rowIndex;
    // An insert returns near where it began; an insertAt of -1, from an empty view, becomes 0.
    const int oldPosition = state_ == State::Insert ? std::max(d->insertAt, 0) : d->cur;
    // A yes/no box nobody touched means no: the row never holds an empty one.
    for (const auto& f : fields_)
        if (f->kind() == FieldKind::Data && f->type() == FieldType::Boolean && f->columnIndex() >= 0 &&
            f->columnIndex() < d->buffer.size() && d->buffer.at(f->columnIndex()).isNull())
            d->buffer[f->columnIndex()] = QVariant(qint64(0));
    // The row kept is the file's: defaults it gave and fields another hand changed show.
    if (state_ == State::Insert) {
        db::Row row = d->buffer;
        writeInsert(&row);
        if (db::Row stored; readsBack() && readStoredRow(row, &stored))
            row = std::move(stored);
        // New rows go to the end of the store, and rebuildView places them by filter and order. If
        // the filter hides the row, placeCursor falls back to the old position.
        d->rows.append(row);
        rowIndex = int(d->rows.size()) - 1;
    } else {
        d->rows.set(d->editRow, writeEdited(d->rows.row(d->editRow), d->buffer));
        rowIndex = d->editRow;
    }
    // Moving the generation makes the key index and sorted order stale for the changed rows.
    ++d->generation;
    d->buffer.clear();
    d->editRow = -1;
    d->modified = false;
    rebuildView();
    placeCursor(rowIndex, oldPosition);
    setState(State::Browse);
    calculate();
    emit dataChanged(nullptr);
    if (afterPost)
        afterPost(*this);
}

bool DataSet::rowChanged() const
{
    if (!isEditing())
        return false;
    // Compared with startRow, not the stored row, with empty text equal to null. keepRowAsStarted
    // moves that baseline.
    const db::Row& now = d->buffer;
    const db::Row& start = d->startRow;
    for (int i = 0; i < now.size(); ++i)
        if (!sameValue(now.at(i), i < start.size() ? start.at(i) : QVariant()))
            return true;
    return false;
}

void DataSet::keepRowAsStarted()
{
    if (isEditing())
        d->startRow = d->buffer;
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool wasInsert = state_ == State::Insert;
    d->buffer.clear();
    d->editRow = -1;
    d->modified = false;
    setState(State::Browse);
    calculate();
    emit dataChanged(nullptr);
    // afterScroll runs only when an insert is cancelled, the one case where the row shown changes.
    if (wasInsert && afterScroll)
        afterScroll(*this);
}

void DataSet::remove()
{
    refuseDuringWalk();
    checkActive();
    // Removing during an insert just discards the unposted row.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (!canModify())
        throw DataSetError(msgReadOnly());
    if (d->view.empty() || d->cur < 0)
        throw DataSetError(QStringLiteral("Não há registro para excluir."));
    if (beforeDelete)
        beforeDelete(*this);
    const int rowIndex = d->view[size_t(d->cur)];
    writeDelete(d->rows.row(rowIndex));
    d->rows.erase(rowIndex);
    // The view is patched rather than rebuilt: its entry goes, and every later row index drops by
    // one to follow the store. Removing row 4 turns the view 7,4,2 into 6,2.
    d->view.erase(d->view.begin() + d->cur);
    for (int& r : d->view)
        if (r > rowIndex)
            --r;
    ++d->generation;
    d->buffer.clear();
    d->editRow = -1;
    d->modified = false;
    const int n = int(d->view.size());
    // The cursor keeps its position and moves back only when the last row went.
    d->cur = n == 0 ? -1 : std::min(d->cur, n - 1);
    bof_ = eof_ = (n == 0);
    setState(State::Browse);
    calculate();
    emit dataChanged(nullptr);
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::checkBrowseMode()
{
    if (!isEditing())
        return;
    // If post throws, the edit stays in place and the caller stops.
    if (d->modified)
        post();
    else
        cancel();
}

// ---------------------------------------------------------------------------------------------
// Filter, order, refresh, master

void DataSet::setFilter(const QString& text)
{
    if (text == filterText_)
        return;
    refuseDuringWalk();
    // While closed or unfiltered, only the text is stored; it is parsed when the filter takes
    // effect.
    if (!isActive() || !filtered_) {
        filterText_ = text;
        return;
    }
    checkBrowseMode();
    // Checked before it replaces the filter in force.
    db::Filter parsed = text.trimmed().isEmpty() ? db::Filter() : db::Filter::parse(text, filterColumns());
    filterText_ = text;
    d->filter = std::move(parsed);
    d->filterApplied = !text.trimmed().isEmpty();
    rebuildView();
    goFirstAfterChange();
}

void DataSet::setFiltered(bool on)
{
    if (on == filtered_)
        return;
    refuseDuringWalk();
    if (!isActive()) {
        filtered_ = on;
        return;
    }
    checkBrowseMode();
    // Turning the filter on parses the stored text. A parse error throws before filtered_ changes.
    if (on && !filterText_.trimmed().isEmpty()) {
        d->filter = db::Filter::parse(filterText_, filterColumns());
        d->filterApplied = true;
    } else {
        d->filter = db::Filter();
        d->filterApplied = false;
    }
    filtered_ = on;
    rebuildView();
    goFirstAfterChange();
}

void DataSet::setIndexFieldNames(const QString& column)
{
    refuseDuringWalk();
    if (!isActive()) {
        indexField_ = column;
        return;
    }
    checkBrowseMode();
    if (column.compare(indexField_, Qt::CaseInsensitive) == 0) {
        // The rows already stand in that order: the cursor and the rows stay as they are.
        calculate();
        emit dataChanged(nullptr);
        return;
    }
    takeOrder(column);
    // The cursor stays on its row.
    const int rowIndex = d->cur >= 0 ? d->view[size_t(d->cur)] : -1;
    rebuildView();
    placeCursor(rowIndex, d->cur);
    calculate();
    emit dataChanged(nullptr);
}

bool DataSet::setView(const View& wanted)
{
    if (view() == wanted)
        return true;
    // Returns false without touching anything while editing, so the caller must post or cancel
    // first.
    if (isEditing())
        return false;
    refuseDuringWalk();
    if (!isActive()) {
        filterText_ = wanted.filter;
        filtered_ = wanted.filtered;
        indexField_ = wanted.indexFieldNames;
        return true;
    }
    const bool applies = wanted.filtered && !wanted.filter.trimmed().isEmpty();
    // Parsed before anything changes, so that a text that no longer parses leaves the view whole.
    db::Filter parsed = applies ? db::Filter::parse(wanted.filter, filterColumns()) : db::Filter();
    if (wanted.indexFieldNames.compare(indexField_, Qt::CaseInsensitive) != 0)
        takeOrder(wanted.indexFieldNames);
    // The cursor's row is taken after takeOrder, which changes only orderColumn and leaves the
    // view as it was.
    const int rowIndex = d->cur >= 0 ? d->view[size_t(d->cur)] : -1;
    filterText_ = wanted.filter;
    filtered_ = wanted.filtered;
    d->filter = std::move(parsed);
    d->filterApplied = applies;
    rebuildView();
    const int pos = rowIndex >= 0 ? viewPosition(rowIndex) : -1;
    if (pos < 0) {
        goFirstAfterChange();
        return true;
    }
    standOn(pos);
    return true;
}

// Puts the cursor on that place of the view, telling the controls once.
void DataSet::standOn(int position)
{
    d->cur = position;
    // bof and eof are cleared even when the position is the first or the last.
    bof_ = eof_ = false;
    calculate();
    emit dataChanged(nullptr);
    if (afterScroll)
        afterScroll(*this);
}

// A table's row is named by its key; a row without one (a query's) by all its values.
QString DataSet::rowName(int rowIndex) const
{
    if (d->keyColumn >= 0)
        return normalizedKey(d->rows.value(rowIndex, d->keyColumn));
    // Without a key column, the name joins each visible value's case-sensitive key with a
    // separator character, so rows with equal values share a name.
    QString name;
    for (int c = 0; c < d->visibleColumns(); ++c)
        name += normalizedKey(d->rows.value(rowIndex, c), true) + QChar(0x1f);
    return name;
}

DataSet::Place DataSet::place() const
{
    if (!isActive() || d->cur < 0 || d->cur >= int(d->view.size()))
        return {};
    return {rowName(d->view[size_t(d->cur)]), d->cur};
}

bool DataSet::returnTo(const Place& place)
{
    // Returns true when nothing has to move and false only while editing.
    if (!isActive() || d->view.empty() || place.position < 0)
        return true;
    if (isEditing())
        return false;
    refuseDuringWalk();
    int pos = -1;
    if (!place.row.isEmpty()) {
        // The row is most often where it was: that place is looked at first.
        if (place.position < int(d->view.size()) && rowName(d->view[size_t(place.position)]) == place.row)
            pos = place.position;
        for (int p = 0; pos < 0 && p < int(d->view.size()); ++p)
            if (rowName(d->view[size_t(p)]) == place.row)
                pos = p;
    }
    // A row no longer found leaves the cursor at the old position, clamped to the view.
    if (pos < 0)
        pos = std::min(place.position, int(d->view.size()) - 1);
    if (pos == d->cur)
        return true;
    standOn(pos);
    return true;
}

void DataSet::refresh()
{
    refuseDuringWalk();
    checkActive();
    checkBrowseMode();
    QVariant key;
    int rowIndex = d->cur >= 0 ? d->view[size_t(d->cur)] : -1;
    // The cursor's row is found again after the read by its key value. Without a key column, or
    // when the row is gone, the old position is clamped to the view.
    if (rowIndex >= 0 && d->keyColumn >= 0)
        key = d->rows.value(rowIndex, d->keyColumn);
    const int oldPosition = d->cur;
    // Rows are read again only when sourceChanged says so; otherwise just the master link and the
    // view are recomputed.
    const bool read = sourceChanged();
    if (read)
        loadRows();
    d->linkedValue = d->master ? masterValue() : QVariant();
    rebuildView();
    rowIndex = -1;
    if (!key.isNull() && d->keyColumn >= 0) {
        const QString want = normalizedKey(key);
        for (int r : d->view)
            if (normalizedKey(d->rows.value(r, d->keyColumn)) == want) {
                rowIndex = r;
                break;
            }
    }
    placeCursor(rowIndex, oldPosition);
    calculate();
    emit dataChanged(nullptr);
    // rowsRead fires only when rows were really read.
    if (read)
        emit rowsRead();
}

QVariant DataSet::currentKey() const
{
    if (!isActive() || d->cur < 0 || d->keyColumn < 0)
        return QVariant();
    return d->rows.value(d->view[size_t(d->cur)], d->keyColumn);
}

bool DataSet::refreshIfChanged()
{
    // Does nothing while editing, so a reread never drops typed values.
    if (!isActive() || isEditing() || !sourceChanged())
        return false;
    refresh();
    return true;
}

namespace {

// Lookup tables before the datasets whose fields read them, each once.
void placeAfterLookups(DataSet* dataSet, QVector<DataSet*>* order, QVector<DataSet*>* visiting)
{
    // Depth-first: each lookup table is placed before the table that reads it, and visiting stops
    // cycles. Only TableDataSet objects are ordered, so other datasets are never refreshed here.
    if (!qobject_cast<TableDataSet*>(dataSet) || order->contains(dataSet) || visiting->contains(dataSet))
        return;
    visiting->append(dataSet);
    for (const auto& field : dataSet->fields())
        if (field->kind() == FieldKind::Lookup && field->def().lookupDataSet)
            placeAfterLookups(field->def().lookupDataSet, order, visiting);
    visiting->removeLast();
    order->append(dataSet);
}

} // namespace

bool refreshChanged(const QVector<DataSet*>& dataSets)
{
    QVector<DataSet*> order, visiting;
    for (DataSet* dataSet : dataSets)
        if (dataSet)
            placeAfterLookups(dataSet, &order, &visiting);
    // The file's counters are asked once per connection, not once per table.
    std::vector<std::unique_ptr<db::Connection::MarkPass>> passes;
    QVector<const db::Connection*> connections;
    for (DataSet* dataSet : order) {
        const db::Connection* connection = static_cast<TableDataSet*>(dataSet)->connection();
        if (connection && !connections.contains(connection)) {
            connections << connection;
            // Each connection gets one MarkPass, held for the whole loop and released when passes
            // goes out of scope.
            passes.push_back(std::make_unique<db::Connection::MarkPass>(*connection));
        }
    }
    bool read = false;
    // refreshIfChanged is called before the or, so every dataset is refreshed even after one
    // returned true.
    for (DataSet* dataSet : order)
        read = dataSet->refreshIfChanged() || read;
    return read;
}

bool refreshChangedTables(QObject* owner)
{
    if (!owner)
        return false;
    QVector<DataSet*> tables;
    // Only direct children are gathered.
    for (TableDataSet* table : owner->findChildren<TableDataSet*>(Qt::FindDirectChildrenOnly))
        tables << table;
    return refreshChanged(tables);
}

void DataSet::setMasterSource(DataSource* master, const QString& masterField, const QString& detailField)
{
    refuseDuringWalk();
    if (d->masterConnection)
        disconnect(d->masterConnection);
    d->master = master;
    d->masterField = masterField;
    d->detailField = detailField;
    if (master) {
        d->masterConnection = connect(master, &DataSource::dataChanged, this, [this](Field* f) {
            // The link reacts to dataChanged for the whole row (a null field) or for the master
            // field, by column or by name; other fields are ignored.
            if (f && f->fieldName().compare(d->masterField, Qt::CaseInsensitive) != 0 &&
                f->name().compare(d->masterField, Qt::CaseInsensitive) != 0)
                return;
            masterMoved();
        });
    }
    if (!isActive())
        return;
    checkBrowseMode();
    resolveMaster();
    rebuildView();
    goFirstAfterChange();
}

void DataSet::masterMoved()
{
    if (!isActive() || !d->master)
        return;
    const QVariant value = masterValue();
    // Nothing happens while the key and its nullness both stay the same. Null and empty text share
    // the empty key, hence the second test.
    if (normalizedKey(value) == normalizedKey(d->linkedValue) && value.isNull() == d->linkedValue.isNull())
        return;
    checkBrowseMode();
    d->linkedValue = value;
    rebuildView();
    goFirstAfterChange();
}

void DataSet::disableControls()
{
    ++controlsDisabled_;
}

void DataSet::enableControls()
{
    // Calls nest: only the call that brings the count back to zero replays, and an extra enable at
    // zero is ignored.
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0)
        return;
    if (!controlsMissed_)
        return;
    controlsMissed_ = false;
    // Once, for everything missed: the controls read the state and the row again.
    const QList<DataSource*> sources = d->sources;
    for (DataSource* s : sources) {
        emit s->stateChanged();
        emit s->dataChanged(nullptr);
    }
}

void DataSet::registerSource(DataSource* source)
{
    if (!d->sources.contains(source))
        d->sources.append(source);
}

void DataSet::unregisterSource(DataSource* source)
{
    d->sources.removeAll(source);
}

// ---------------------------------------------------------------------------------------------
// RowPeek

RowPeek::RowPeek(DataSet& dataSet, int recNo) : dataSet_(dataSet)
{
    DataSet::Impl* d = dataSet.d.get();
    // The peek and the calculated values are saved for the destructor. A closed dataset or a
    // record out of range leaves valid_ false and the peek unchanged.
    savedRow_ = d->peekRow;
    savedCalc_ = d->calc;
    const int pos = recNo - 1;
    if (!dataSet.isActive() || pos < 0 || pos >= int(d->view.size()))
        return;
    // The row being edited is read from the buffer, so a peek at the cursor's row sees the typed
    // values.
    const bool editingHere = dataSet.state() == State::Edit && pos == d->cur;
    d->peekRow = editingHere ? DataSet::Impl::PeekBuffer : d->view[size_t(pos)];
    valid_ = true;
    try {
        dataSet.calculate();
    } catch (...) {
        // The constructor restores the state itself here, because the destructor does not run when
        // a constructor throws.
        d->peekRow = savedRow_;
        d->calc = savedCalc_;
        throw;
    }
}

RowPeek::~RowPeek()
{
    DataSet::Impl* d = dataSet_.d.get();
    d->peekRow = savedRow_;
    d->calc = savedCalc_;
}

// ---------------------------------------------------------------------------------------------
// DataSource

DataSource::DataSource(DataSet* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (dataSet_)
        dataSet_->unregisterSource(this);
}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    // Every connection from the old dataset to this source is cut and the source unregistered.
    // Both signals then fire so controls read again.
    if (dataSet_) {
        disconnect(dataSet_, nullptr, this, nullptr);
        dataSet_->unregisterSource(this);
    }
    dataSet_ = dataSet;
    if (dataSet) {
        dataSet->registerSource(this);
        connect(dataSet, &DataSet::stateChanged, this, &DataSource::relayState);
        connect(dataSet, &DataSet::dataChanged, this, &DataSource::relayData);
    }
    emit stateChanged();
    emit dataChanged(nullptr);
}

void DataSource::relayState()
{
    // While the dataset's controls are disabled, the signal is dropped and noted, so
    // enableControls sends one of each later.
    if (dataSet_ && dataSet_->controlsDisabled()) {
        dataSet_->controlsMissed_ = true;
        return;
    }
    emit stateChanged();
}

void DataSource::relayData(Field* field)
{
    if (dataSet_ && dataSet_->controlsDisabled()) {
        dataSet_->controlsMissed_ = true;
        return;
    }
    emit dataChanged(field);
}

State DataSource::state() const
{
    // A source without a dataset reports Inactive.
    return dataSet_ ? dataSet_->state() : State::Inactive;
}

} // namespace ds
