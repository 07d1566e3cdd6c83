/*
 * Implements the report controls: constructors fix each kind and its defaults, and the text()
 * overrides choose between a bound source and the control's own content. Expression keeps its sum
 * as a count of ten-thousandths, fed by accumulate() and cleared by reset(). Pictures report
 * success by whether decoding gave an image.
 */
#include "platform/report/Controls.h"

#include "platform/report/Fonts.h"
#include "platform/report/Pictures.h"

#include <QFile>
#include <QLocale>
#include <cmath>

namespace rpt {

Control::Control(ControlKind kind, const QString& name, const QRectF& rect)
    : name(name), rect(rect), kind_(kind)
{
}

TextControl::TextControl(ControlKind kind, const QString& name, const QRectF& rect)
    : Control(kind, name, rect), font(reportFont(QStringLiteral("Arial"), 10))
{
}

QString TextControl::text(const PrintContext&) const
{
    return source ? source() : QString();
}

Label::Label(const QString& name, const QRectF& rect, const QString& caption)
    : TextControl(ControlKind::Label, name, rect), caption(caption)
{
}

QString Label::text(const PrintContext& context) const
{
    // A bound source wins over the caption; Memo and RichText keep the same order with their own
    // text.
    return source ? TextControl::text(context) : caption;
}

DataText::DataText(const QString& name, const QRectF& rect, std::function<QString()> source)
    : TextControl(ControlKind::DataText, name, rect)
{
    this->source = std::move(source);
}

Memo::Memo(const QString& name, const QRectF& rect, const QStringList& lines)
    : TextControl(ControlKind::Memo, name, rect), lines(lines)
{
    wordWrap = true;
}

QString Memo::text(const PrintContext& context) const
{
    // Lines are joined with newlines, so blank entries survive as empty lines.
    return source ? TextControl::text(context) : lines.join(QLatin1Char('\n'));
}

RichText::RichText(const QString& name, const QRectF& rect, const QString& plainText)
    : TextControl(ControlKind::RichText, name, rect), plainText(plainText)
{
    wordWrap = true;
}

QString RichText::text(const PrintContext& context) const
{
    return source ? TextControl::text(context) : plainText;
}

Expression::Expression(const QString& name, const QRectF& rect)
    : TextControl(ControlKind::Expression, name, rect)
{
}

void Expression::reset()
{
    totalRaw_ = 0;
    fractional_ = false;
}

void Expression::accumulate()
{
    // Nothing is added when there is no value function, when the value is invalid or null, or when
    // it does not convert to a number.
    if (!value)
        return;
    const QVariant v = value();
    if (!v.isValid() || v.isNull())
        return;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return;
    // Rounding to ten-thousandths makes decimal amounts add exactly: 0.1 and 0.2 become 1000 and
    // 2000 and sum to 3000, that is 0.3.
    const qint64 raw = std::llround(d * 10000.0);
    totalRaw_ += raw;
    // The flag sticks once any added value had a fraction: 0.5 plus 0.5 makes 10000, a whole 1,
    // but it still prints as "1,00".
    if (raw % 10000 != 0)
        fractional_ = true;
}

QString Expression::text(const PrintContext& context) const
{
    // The order is compute, then a non-sum's source, then the format function, then the default
    // sum text.
    if (compute)
        return compute();
    if (!isSum())
        return TextControl::text(context);
    if (format)
        return format(total());
    // A whole total prints without decimals: 25 adds up to 250000 and prints "25".
    if (!fractional_ && totalRaw_ % 10000 == 0)
        return QString::number(totalRaw_ / 10000);
    // Otherwise two decimals with Brazilian separators: 1234.5 prints "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total(), 'f', 2);
}

SystemData::SystemData(const QString& name, const QRectF& rect, SystemDataKind data, const QString& prefix)
    : TextControl(ControlKind::SystemData, name, rect), data(data), prefix(prefix)
{
}

QString SystemData::text(const PrintContext& context) const
{
    switch (data) {
    case SystemDataKind::Date:
        return prefix + context.now.toString(QStringLiteral("dd/MM/yyyy"));
    case SystemDataKind::DateTime:
        return prefix + context.now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case SystemDataKind::Time:
        return prefix + context.now.toString(QStringLiteral("HH:mm:ss"));
    case SystemDataKind::DetailNumber:
        return prefix + QString::number(context.detailNumber);
    case SystemDataKind::PageNumber:
        return prefix + QString::number(context.pageNumber);
    }
    // Reached only for a value outside the enumeration, which prints the prefix alone.
    return prefix;
}

Shape::Shape(const QString& name, const QRectF& rect, ShapeType shape)
    : Control(ControlKind::Shape, name, rect), shape(shape)
{
}

Picture::Picture(const QString& name, const QRectF& rect) : Control(ControlKind::Picture, name, rect)
{
}

bool Picture::loadFile(const QString& path)
{
    // Cleared first, so a failed load leaves the picture empty rather than keeping the previous
    // one.
    image = QImage();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A picture file is small; a device that never ends must not fill the memory.
    constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    image = decodePicture(file.read(kMaxBytes));
    return !image.isNull();
}

bool Picture::loadJpeg(const QByteArray& bytes)
{
    image = decodeJpeg(bytes);
    return !image.isNull();
}

} // namespace rpt
