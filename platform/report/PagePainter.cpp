#include "platform/report/PagePainter.h"

#include "platform/report/TextLayout.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace rpt {

namespace {

void paintText(QPainter* painter, const PlacedItem& item, double fontFactor)
{
    if (!item.transparent)
        painter->fillRect(item.rect, item.backColor);
    QFont font = item.font;
    font.setPointSizeF(font.pointSizeF() * fontFactor);
    painter->setFont(font);
    painter->setPen(item.color);
    const QStringList lines = item.lines();
    const double lh = lineHeight(item.font);
    const double block = lines.size() * lh;
    double y = item.rect.top();
    if (item.alignment & Qt::AlignVCenter)
        y += (item.rect.height() - block) / 2;
    else if (item.alignment & Qt::AlignBottom)
        y += item.rect.height() - block;
    Qt::Alignment horizontal = item.alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
    if (!horizontal)
        horizontal = Qt::AlignLeft;
    for (const QString& line : lines) {
        painter->drawText(QRectF(item.rect.left(), y, item.rect.width(), lh),
                          int(horizontal | Qt::AlignTop) | Qt::TextDontClip | Qt::TextSingleLine, line);
        y += lh;
    }
}

QPen penOf(const PlacedItem& item)
{
    QPen pen(item.penColor, item.penWidth, item.penStyle);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintShape(QPainter* painter, const PlacedItem& item)
{
    const QRectF r = item.rect;
    painter->setPen(item.penWidth > 0 ? penOf(item) : QPen(Qt::NoPen));
    switch (item.shape) {
    case ShapeType::Rectangle: {
        painter->setBrush(QBrush(item.brushColor, item.brushStyle));
        const double half = item.penWidth / 2;
        painter->drawRect(r.adjusted(half, half, -half, -half));
        break;
    }
    case ShapeType::HorizontalLine:
        painter->drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case ShapeType::VerticalLine:
        painter->drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    }
}

void paintFrame(QPainter* painter, const PlacedItem& item)
{
    painter->setPen(penOf(item));
    const double half = item.penWidth / 2;
    const QRectF r = item.rect.adjusted(half, half, -half, -half);
    if (item.sides.top)
        painter->drawLine(r.topLeft(), r.topRight());
    if (item.sides.bottom)
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    if (item.sides.left)
        painter->drawLine(r.topLeft(), r.bottomLeft());
    if (item.sides.right)
        painter->drawLine(r.topRight(), r.bottomRight());
}

} // namespace

void paintPage(QPainter* painter, const Page& page, double scale)
{
    painter->save();
    painter->scale(scale, scale);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    // Point sizes are resolved at the device's resolution; the scale already enlarges them.
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : int(kUnitsPerInch);
    const double fontFactor = kUnitsPerInch / (dpi > 0 ? dpi : kUnitsPerInch);
    for (const PlacedItem& item : page.items) {
        painter->save();
        if (!item.clip.isNull())
            painter->setClipRect(item.clip, Qt::IntersectClip);
        switch (item.kind) {
        case ControlKind::Shape:
            paintShape(painter, item);
            break;
        case ControlKind::Picture:
            painter->drawImage(item.rect, item.picture);
            break;
        case ControlKind::BandFrame:
            paintFrame(painter, item);
            break;
        default:
            paintText(painter, item, fontFactor);
            break;
        }
        painter->restore();
    }
    painter->restore();
}

QImage pageImage(const Document& document, int pageIndex, double dotsPerInch)
{
    if (pageIndex < 0 || pageIndex >= document.pages.size())
        return QImage();
    const double scale = dotsPerInch / kUnitsPerInch;
    const QSizeF size = document.page.paperSize() * scale;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(&painter, document.pages[pageIndex], scale);
    painter.end();
    return image;
}

bool exportPng(const Document& document, int pageIndex, const QString& path, double dotsPerInch)
{
    const QImage image = pageImage(document, pageIndex, dotsPerInch);
    return !image.isNull() && image.save(path, "PNG");
}

bool exportPdf(const Document& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(document.page.pageLayout());
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Trilhamar"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double scale = writer.resolution() / kUnitsPerInch;
    for (int i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(&painter, document.pages[i], scale);
    }
    return painter.end();
}

bool printDocument(const Document& document, QPrinter* printer)
{
    printer->setPageLayout(document.page.pageLayout());
    printer->setFullPage(true);
    if (!document.title.isEmpty())
        printer->setDocName(document.title);
    const int count = document.pageCount();
    int from = printer->fromPage() > 0 ? printer->fromPage() : 1;
    int to = printer->toPage() > 0 ? std::min(printer->toPage(), count) : count;
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const double scale = printer->resolution() / kUnitsPerInch;
    for (int n = from; n <= to; ++n) {
        if (n > from)
            printer->newPage();
        paintPage(&painter, document.pages[n - 1], scale);
    }
    return painter.end();
}

} // namespace rpt
