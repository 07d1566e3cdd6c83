/*
 * Reads and writes one field of the current dataset row. Values come from the dataset's raw
 * column, or, for a lookup field, from a matching row of another dataset, and the format helpers
 * turn them into text for showing or editing. Writes go the other way: toEngine converts what the
 * program or the user gives into the one representation the engine keeps for the field's type, and
 * throws DataSetError when it cannot. Integers and booleans become qint64, money and floats become
 * double, dates become stored strings, and text is checked against the field's size. setRawValue
 * then receives the result, while setting a lookup field writes its key field instead.
 */
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetImpl.h"
#include "platform/dataset/FieldFormat.h"
#include "platform/db/Dates.h"

#include <cmath>
#include <limits>

namespace ds {

namespace {

// The placeholder date that a time-only value carries. asString shows such a value by its time
// alone, and parseDateTime puts typed times on the same date.
const QDate kTimeOnlyDate(1899, 12, 30);

// Wraps a value in single quotes for the error messages.
QString quoted(const QString& text)
{
    return QStringLiteral("'") + text + QStringLiteral("'");
}

// Only the integer QVariant types count here, and Bool is not one of them, so converters that
// accept booleans test QMetaType::Bool on their own.
bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isNumeric(const QVariant& v)
{
    return isIntegral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// The data column of a dataset that a name refers to (field name or column); -1 when none.
int dataColumn(DataSet* ds, const QString& name)
{
    // The name is trimmed because it may come from a ';'-separated list. A field of any kind other
    // than Data has no column here and gives -1.
    if (Field* f = ds->findField(name.trimmed()))
        return f->kind() == FieldKind::Data ? f->columnIndex() : -1;
    return -1;
}

} // namespace

Field::Field(DataSet* dataSet, FieldDef def, int columnIndex)
    : dataSet_(dataSet), def_(std::move(def)), columnIndex_(columnIndex)
{
    // Empty entries are dropped and each name is trimmed, so "Id; Code;" gives the two names "Id"
    // and "Code".
    for (const QString& k : def_.keyFields.split(u';', Qt::SkipEmptyParts))
        keyNames_ << k.trimmed();
    for (const QString& k : def_.lookupKeyFields.split(u';', Qt::SkipEmptyParts))
        lookupKeyNames_ << k.trimmed();
}

// ---------------------------------------------------------------------------------------------
// Reading

QVariant Field::value() const
{
    // A lookup field has no column of its own, so its value is worked out again on each read.
    if (def_.kind == FieldKind::Lookup)
        return lookupValue();
    // A negative column or an inactive dataset reads as null.
    if (columnIndex_ < 0 || !dataSet_->isActive())
        return QVariant();
    return dataSet_->rawValue(columnIndex_);
}

QVariant Field::lookupValue() const
{
    DataSet* lookup = def_.lookupDataSet;
    if (!lookup || !lookup->isActive() || !dataSet_->isActive())
        return QVariant();
    const QStringList& keys = keyNames_;
    const QStringList& lookupKeys = lookupKeyNames_;
    // Each key field pairs with the lookup key at the same position, so unequal counts give null
    // instead of a partial match.
    if (keys.isEmpty() || keys.size() != lookupKeys.size())
        return QVariant();
    const int resultColumn = dataColumn(lookup, def_.lookupResultField);
    if (resultColumn < 0)
        return QVariant();
    DataSet::Impl* l = lookup->d.get();
    // The whole lookup table, whatever its present filter or master link.
    if (keys.size() == 1) {
        // A single key uses the engine's row search on that one column.
        Field* key = dataSet_->findField(keys.at(0));
        const int column = dataColumn(lookup, lookupKeys.at(0));
        if (!key || column < 0)
            return QVariant();
        const QVariant value = key->value();
        // A null key never matches any row.
        if (value.isNull())
            return QVariant();
        const int row = l->findRow(column, value);
        return row < 0 ? QVariant() : l->rows.value(row, resultColumn);
    }
    // With several keys, every key value and lookup column is gathered first, and any null value
    // or missing column ends the lookup with null.
    QVector<QVariant> values;
    QVector<int> columns;
    for (int i = 0; i < keys.size(); ++i) {
        Field* key = dataSet_->findField(keys.at(i));
        if (!key)
            return QVariant();
        values << key->value();
        columns << dataColumn(lookup, lookupKeys.at(i));
        if (values.last().isNull() || columns.last() < 0)
            return QVariant();
    }
    // A linear scan compares each pair through normalizedKey, so values of different variant types
    // that normalize alike still match. The first row where all pairs match supplies the result.
    for (int row = 0; row < l->rows.size(); ++row) {
        bool all = true;
        for (int i = 0; i < columns.size() && all; ++i)
            all = normalizedKey(l->rows.value(row, columns.at(i))) == normalizedKey(values.at(i));
        if (all)
            return l->rows.value(row, resultColumn);
    }
    return QVariant();
}

bool Field::isNull() const
{
    return value().isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    // The declared field type picks the text form, not the variant's own type.
    switch (def_.type) {
    case FieldType::Integer:
        // A stored value that is not a number, such as text in an integer column, is shown as it
        // is instead of being converted.
        return isNumeric(v) ? QString::number(db::valueToInt(v)) : db::valueToString(v);
    case FieldType::Float:
        return isNumeric(v) ? format::plainNumber(v.toDouble()) : db::valueToString(v);
    case FieldType::Currency:
        // Money passes through Currency and then plainNumber, so 12.50 shows as "12,5".
        return format::plainNumber(db::valueToCurrency(v).toDouble());
    case FieldType::Boolean:
        // These are the same texts that textToEngine writes for a boolean.
        return db::valueToBool(v) ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::DateTime: {
        const QDateTime dt = db::valueToDateTime(v);
        if (!dt.isValid())
            return db::valueToString(v);
        // A time-only value at midnight has no time worth showing, so it falls through and shows
        // the placeholder date.
        const bool midnight = dt.time() == QTime(0, 0);
        // A time of day alone shows without its placeholder date.
        if (dt.date() == kTimeOnlyDate && !midnight)
            return dt.time().toString(QStringLiteral("H:mm:ss"));
        const QString date = db::dates::toBrazilian(dt.date());
        // A value at 14:05 gives the date followed by " 14:05:00", while midnight gives the date
        // alone.
        return midnight ? date : date + u' ' + dt.time().toString(QStringLiteral("H:mm:ss"));
    }
    default:
        return db::valueToString(v);
    }
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    // Money is rounded half away from zero, so 2.5 gives 3 and -2.5 gives -3.
    if (def_.type == FieldType::Currency)
        return qint64(std::llround(db::valueToCurrency(v).toDouble()));
    return db::valueToInt(v);
}

QDateTime Field::asDateTime() const
{
    return db::valueToDateTime(value());
}

bool Field::asBoolean() const
{
    return db::valueToBool(value());
}

db::Currency Field::asCurrency() const
{
    return db::valueToCurrency(value());
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    // Byte arrays come back unchanged, and any other value comes back as the UTF-8 bytes of its
    // text.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return db::valueToString(v).toUtf8();
}

QString Field::displayText() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    // An empty displayFormat makes every branch fall back to asString, except Currency, which uses
    // formatMoney.
    const QString& fmt = def_.displayFormat;
    switch (def_.type) {
    case FieldType::Integer:
        return fmt.isEmpty() || !isNumeric(v) ? asString()
                                              : format::formatNumber(double(db::valueToInt(v)), true, fmt);
    case FieldType::Float:
        return fmt.isEmpty() || !isNumeric(v) ? asString() : format::formatNumber(v.toDouble(), false, fmt);
    case FieldType::Currency:
        return fmt.isEmpty() ? db::valueToCurrency(v).formatMoney() : db::valueToCurrency(v).format(fmt);
    case FieldType::DateTime: {
        const QDateTime dt = db::valueToDateTime(v);
        return fmt.isEmpty() || !dt.isValid() ? asString() : format::formatDateTime(dt, fmt);
    }
    case FieldType::String:
        // A masked string goes through display, which drops blank input positions when the mask
        // does not store literals.
        if (!def_.editMask.isEmpty())
            return format::EditMask::parse(def_.editMask).display(asString());
        return asString();
    case FieldType::Boolean: {
        // "Sim;Não": the texts for yes and for no.
        const qsizetype separador = fmt.indexOf(u';');
        // A format without ';' is ignored for booleans, and "True" or "False" shows.
        if (separador < 0)
            return asString();
        // With "Sim;Não", true shows "Sim" and false shows "Não".
        return db::valueToBool(v) ? fmt.left(separador) : fmt.mid(separador + 1);
    }
    default:
        return asString();
    }
}

QString Field::editText() const
{
    const QVariant v = value();
    if (v.isNull())
        return QString();
    switch (def_.type) {
    case FieldType::String:
        // Editing uses shape instead of display, so the editor gets every position, including the
        // blank ones.
        if (!def_.editMask.isEmpty())
            return format::EditMask::parse(def_.editMask).shape(asString());
        return asString();
    case FieldType::DateTime: {
        if (def_.editMask.isEmpty())
            return asString();
        const QDateTime dt = db::valueToDateTime(v);
        if (!dt.isValid())
            return asString();
        // A time-like mask gets only hours and minutes, so seconds are dropped; any other mask
        // gets only the date.
        if (format::EditMask::parse(def_.editMask).looksLikeTime())
            return dt.time().toString(QStringLiteral("HH:mm"));
        return db::dates::toBrazilian(dt.date());
    }
    case FieldType::Currency:
        // Money is edited in a fixed two-decimal pattern, whatever displayFormat says.
        return db::valueToCurrency(v).format(QStringLiteral("0.00"));
    default:
        return asString();
    }
}

// ---------------------------------------------------------------------------------------------
// Conversion into the engine's representation

namespace {

// The value as the engine stores it for each kind of field. `text` is the value when it is
// text (empty otherwise), `trimmed` the same without surrounding blanks.
struct Incoming {
    // Refers to the caller's variant, so an Incoming must not outlive the toEngine call that
    // builds it.
    const QVariant& v;
    bool isText;
    QString text;
    QString trimmed;
};

QVariant integerToEngine(const Incoming& in)
{
    const QVariant& v = in.v;
    if (v.typeId() == QMetaType::Bool)
        return QVariant(qint64(v.toBool() ? 1 : 0));
    if (isIntegral(v))
        return QVariant(v.toLongLong());
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QVariant(qint64(std::llround(v.toDouble())));
    if (in.isText) {
        if (in.trimmed.isEmpty())
            return QVariant();
        bool ok = false;
        const qint64 i = in.trimmed.toLongLong(&ok);
        // Text must parse as a whole integer and fit in 32 bits. "3000000000" parses but is
        // refused, and "1,5" does not parse.
        if (ok && i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max())
            return QVariant(i);
    }
    // Every other case ends here, including out-of-range text and types such as dates.
    throw DataSetError(QStringLiteral("%1 não é um valor inteiro válido.").arg(quoted(db::valueToString(v))));
}

// Money is exact and bounded: typed text must be a Brazilian amount, a number from the program
// must lie within the bound; nothing is wrapped, rounded away or zeroed.
QVariant currencyToEngine(const Incoming& in)
{
    const QVariant& v = in.v;
    if (in.isText) {
        // Blank text clears the field instead of failing.
        if (in.trimmed.isEmpty())
            return QVariant();
        db::Currency c;
        QString why;
        // The message comes from Currency::parse itself.
        if (!db::Currency::parse(in.trimmed, &c, &why))
            throw DataSetError(why);
        return QVariant(c.toDouble());
    }
    // Booleans are accepted and convert to 1.0 or 0.0.
    if (!isNumeric(v) && v.typeId() != QMetaType::Bool)
        throw DataSetError(
            QStringLiteral("%1 não é um valor em reais válido.").arg(quoted(db::valueToString(v))));
    const double d = v.toDouble();
    db::Currency c;
    if (!db::Currency::fromDouble(d, &c))
        throw DataSetError(db::Currency::tooLargeMessage(QString::number(d, 'f', 2).replace(u'.', u',')));
    return QVariant(c.toDouble());
}

QVariant floatToEngine(const Incoming& in)
{
    const QVariant& v = in.v;
    double d = 0;
    // Numbers and booleans convert directly, so true gives 1.0.
    if (isNumeric(v) || v.typeId() == QMetaType::Bool) {
        d = v.toDouble();
    } else if (in.isText) {
        if (in.trimmed.isEmpty())
            return QVariant();
        // The message quotes the text as typed, with its blanks, not the trimmed form.
        if (!format::parseNumber(in.trimmed, &d))
            throw DataSetError(QStringLiteral("%1 não é um valor numérico válido.").arg(quoted(in.text)));
    } else {
        throw DataSetError(
            QStringLiteral("%1 não é um valor numérico válido.").arg(quoted(db::valueToString(v))));
    }
    return QVariant(d);
}

QVariant booleanToEngine(const Incoming& in)
{
    const QVariant& v = in.v;
    if (v.typeId() == QMetaType::Bool)
        return QVariant(qint64(v.toBool() ? 1 : 0));
    // Any nonzero number is true, and only 0 or 0.0 is false.
    if (isNumeric(v))
        return QVariant(qint64(v.toDouble() != 0 ? 1 : 0));
    if (in.isText) {
        // The trimmed text is lower-cased and then compared with the fixed lists, so " SIM " and
        // "-1" both give 1.
        const QString s = in.trimmed.toLower();
        if (s.isEmpty())
            return QVariant();
        static const QStringList yes = {"true", "t", "sim", "s", "1", "-1", "verdadeiro", "v", "yes", "y"};
        static const QStringList no = {"false", "f", "não", "nao", "n", "0", "falso", "no"};
        if (yes.contains(s))
            return QVariant(qint64(1));
        if (no.contains(s))
            return QVariant(qint64(0));
    }
    throw DataSetError(QStringLiteral("%1 não é um valor lógico válido.").arg(quoted(db::valueToString(v))));
}

QVariant dateTimeToEngine(const Incoming& in)
{
    const QVariant& v = in.v;
    // A conversion that gives an empty stored string is kept as null.
    const auto stored = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return stored(db::dates::toStored(v.toDateTime()));
    case QMetaType::QDate:
        return stored(db::dates::toStored(v.toDate()));
    case QMetaType::QTime:
        return stored(db::dates::timeToStored(v.toTime()));
    default:
        break;
    }
    if (in.isText) {
        if (in.trimmed.isEmpty())
            return QVariant();
        QDateTime dt;
        if (format::parseDateTime(in.trimmed, &dt))
            return QVariant(db::dates::toStored(dt));
        // The message names an hour when the text has ':' and no '/', as with "25:00", and a date
        // otherwise.
        const bool time = in.trimmed.contains(u':') && !in.trimmed.contains(u'/');
        throw DataSetError(time ? QStringLiteral("%1 não é uma hora válida.").arg(quoted(in.trimmed))
                                : QStringLiteral("%1 não é uma data válida.").arg(quoted(in.trimmed)));
    }
    throw DataSetError(QStringLiteral("%1 não é uma data válida.").arg(quoted(db::valueToString(v))));
}

QVariant blobToEngine(const Incoming& in)
{
    const QByteArray b =
        in.v.typeId() == QMetaType::QByteArray ? in.v.toByteArray() : db::valueToString(in.v).toUtf8();
    // An empty byte array is stored as null.
    return b.isEmpty() ? QVariant() : QVariant(b);
}

// Text and long text; a text field of a declared size refuses a longer text.
QVariant textToEngine(const Incoming& in, int size, const Field& field)
{
    const QVariant& v = in.v;
    QString s;
    if (in.isText)
        s = in.text;
    else if (v.typeId() == QMetaType::Double)
        s = format::plainNumber(v.toDouble());
    else if (v.typeId() == QMetaType::Bool)
        s = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    else
        s = db::valueToString(v);
    // Only an empty string becomes null. The untrimmed text is used, so "  " is kept.
    if (s.isEmpty())
        return QVariant();
    // Length is counted in QString units. A size of 0 means no limit, which is what Memo passes.
    if (size > 0 && s.size() > size)
        throw DataSetError(QStringLiteral("O texto tem %1 caracteres e o campo \"%2\" aceita no máximo %3.")
                               .arg(s.size())
                               .arg(field.displayLabel())
                               .arg(size));
    return QVariant(s);
}

} // namespace

QVariant Field::toEngine(const QVariant& v) const
{
    // Null or invalid input clears the field for every type, with no conversion.
    if (v.isNull() || !v.isValid())
        return QVariant();
    // Only QString counts as text. Every other variant type goes through the type-specific
    // branches.
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString() : QString();
    const Incoming in{v, isText, text, text.trimmed()};

    switch (def_.type) {
    case FieldType::Integer:
        return integerToEngine(in);
    case FieldType::Currency:
        return currencyToEngine(in);
    case FieldType::Float:
        return floatToEngine(in);
    case FieldType::Boolean:
        return booleanToEngine(in);
    case FieldType::DateTime:
        return dateTimeToEngine(in);
    case FieldType::Blob:
        return blobToEngine(in);
    case FieldType::String:
        return textToEngine(in, def_.size, *this);
    case FieldType::Memo:
        return textToEngine(in, 0, *this);
    }
    // A type not listed above passes the value through unchanged.
    return v;
}

// ---------------------------------------------------------------------------------------------
// Writing

void Field::setValue(const QVariant& v)
{
    if (def_.kind == FieldKind::Lookup) {
        // Choosing a result sets the key fields to that row's key.
        DataSet* lookup = def_.lookupDataSet;
        // Only a lookup with exactly one key can be written, and it splits keyFields afresh.
        const QStringList keys = def_.keyFields.split(u';', Qt::SkipEmptyParts);
        if (!lookup || keys.size() != 1)
            throw DataSetError(QStringLiteral("O campo \"%1\" não pode ser alterado.").arg(displayLabel()));
        Field* key = dataSet_->fieldByName(keys.at(0).trimmed());
        // A null value or an empty text clears the key field, and the lookup follows it.
        if (v.isNull() || db::valueToString(v).isEmpty()) {
            key->setValue(QVariant());
            return;
        }
        const int resultColumn = dataColumn(lookup, def_.lookupResultField);
        const int keyColumn = dataColumn(lookup, def_.lookupKeyFields);
        // The first lookup row whose result column equals v gives the key, and an inactive lookup
        // counts as not found.
        const int row = lookup->isActive() ? lookup->d->findRow(resultColumn, v) : -1;
        if (row < 0 || keyColumn < 0)
            throw DataSetError(QStringLiteral("%1 não foi encontrado.").arg(quoted(db::valueToString(v))));
        // The key is written through the key field's own setValue, so that field's conversion and
        // checks apply.
        key->setValue(lookup->d->rows.value(row, keyColumn));
        return;
    }
    // Conversion happens before anything is handed to the dataset, so a DataSetError leaves the
    // row untouched.
    dataSet_->setRawValue(this, toEngine(v));
}

void Field::setAsString(const QString& text)
{
    if (def_.kind == FieldKind::Lookup) {
        setValue(text);
        return;
    }
    if (!def_.editMask.isEmpty() && def_.type == FieldType::String) {
        const format::EditMask mask = format::EditMask::parse(def_.editMask);
        QString shaped;
        bool blank = true;
        // fit may reshape the text. For example, optional positions on the left are left blank.
        if (!mask.fit(text, &shaped, &blank))
            throw DataSetError(
                QStringLiteral("%1 não está no formato do campo \"%2\".").arg(quoted(text), displayLabel()));
        // Text that fills no position is stored as null. Otherwise toStored keeps or drops
        // literals as the mask says.
        dataSet_->setRawValue(this, toEngine(blank ? QString() : mask.toStored(shaped)));
        return;
    }
    if (!def_.editMask.isEmpty() && def_.type == FieldType::DateTime) {
        // An untouched date mask ("  /  /    ") means no date.
        const format::EditMask mask = format::EditMask::parse(def_.editMask);
        bool typed = false;
        // Only a character that is not a mask literal, not the blank character and not whitespace
        // counts as typed.
        for (QChar c : text)
            typed = typed || (!mask.isLiteral(c) && c != mask.blank && !c.isSpace());
        if (!typed) {
            dataSet_->setRawValue(this, QVariant());
            return;
        }
    }
    // Unmasked text, and a masked date that has something typed, go through the ordinary text
    // conversion.
    dataSet_->setRawValue(this, toEngine(text));
}

void Field::setAsInteger(qint64 v)
{
    setValue(QVariant(v));
}

void Field::setAsDateTime(const QDateTime& v)
{
    // An invalid date clears the field.
    setValue(v.isValid() ? QVariant(v) : QVariant());
}

void Field::setAsBoolean(bool v)
{
    setValue(QVariant(v));
}

void Field::setAsCurrency(db::Currency v)
{
    // Text fields get the fixed two-decimal pattern. Other types get the double, which
    // currencyToEngine bounds-checks again for a money field.
    if (def_.type == FieldType::String || def_.type == FieldType::Memo)
        setValue(v.format(QStringLiteral("0.00")));
    else
        setValue(QVariant(v.toDouble()));
}

void Field::setAsBytes(const QByteArray& v)
{
    setValue(v.isEmpty() ? QVariant() : QVariant(v));
}

void Field::clear()
{
    // On a lookup field this clears its key field.
    setValue(QVariant());
}

} // namespace ds
