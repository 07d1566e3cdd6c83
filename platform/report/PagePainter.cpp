#include "platform/report/PagePainter.h"

#include "platform/report/TextLayout.h"

#include <QCoreApplication>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <climits>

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

QImage pageImage(const Page& page, const PageSetup& setup, double dotsPerInch)
{
    const double scale = dotsPerInch / kUnitsPerInch;
    const QSizeF size = setup.paperSize() * scale;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(&painter, page, scale);
    painter.end();
    return image;
}

QImage pageImage(const Document& document, int pageIndex, double dotsPerInch)
{
    if (pageIndex < 0 || pageIndex >= document.pages.size())
        return QImage();
    return pageImage(document.pages[pageIndex], document.page, dotsPerInch);
}

bool exportPng(const Document& document, int pageIndex, const QString& path, double dotsPerInch)
{
    const QImage image = pageImage(document, pageIndex, dotsPerInch);
    return !image.isNull() && image.save(path, "PNG");
}

namespace {

// Hands pages one after another to a painter on a paged device; false when a new page fails.
class PagedOutput {
  public:
    PagedOutput(QPagedPaintDevice* device, double resolution)
        : device_(device), scale_(resolution / kUnitsPerInch)
    {
    }
    bool begin() { return painter_.begin(device_); }
    bool add(const Page& page)
    {
        if (started_ && !device_->newPage())
            return false;
        started_ = true;
        paintPage(&painter_, page, scale_);
        return true;
    }
    bool end() { return painter_.end(); }

  private:
    QPagedPaintDevice* device_;
    double scale_;
    QPainter painter_;
    bool started_ = false;
};

void preparePdf(QPdfWriter& writer, const PageSetup& setup, const QString& title)
{
    writer.setPageLayout(setup.pageLayout());
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
}

void preparePrinter(QPrinter* printer, const PageSetup& setup, const QString& jobName)
{
    printer->setPageLayout(setup.pageLayout());
    printer->setFullPage(true);
    if (!jobName.isEmpty())
        printer->setDocName(jobName);
}

bool chosen(const QPageRanges& ranges, int pageNumber)
{
    return ranges.isEmpty() || ranges.contains(pageNumber);
}

} // namespace

bool exportPdf(const Document& document, const QString& path)
{
    QPdfWriter writer(path);
    preparePdf(writer, document.page, document.title);
    PagedOutput out(&writer, writer.resolution());
    if (!out.begin())
        return false;
    for (const Page& page : document.pages)
        out.add(page);
    return out.end();
}

bool exportPdf(ReportPages& pages, const QString& path, const ReportPages::Progress& progress)
{
    QPdfWriter writer(path);
    // The PDF's title is the name the print job gets: the printouts without a report title
    // name themselves by their job name.
    preparePdf(writer, pages.pageSetup(), pages.jobName());
    PagedOutput out(&writer, writer.resolution());
    if (!out.begin())
        return false;
    const bool completed = pages.layOutAfresh(
        INT_MAX, [&out](int, const Page& page) { return out.add(page); }, progress);
    return out.end() && completed;
}

bool printDocument(const Document& document, QPrinter* printer)
{
    preparePrinter(printer, document.page, document.title);
    const QPageRanges ranges = printer->pageRanges();
    PagedOutput out(printer, printer->resolution());
    if (!out.begin())
        return false;
    for (const Page& page : document.pages) {
        if (chosen(ranges, page.number))
            out.add(page);
    }
    return out.end();
}

PrintOutcome printReport(ReportPages& pages, QPrinter* printer, const ReportPages::Progress& progress)
{
    preparePrinter(printer, pages.pageSetup(), pages.jobName());
    const QPageRanges ranges = printer->pageRanges();
    PagedOutput out(printer, printer->resolution());
    if (!printer->isValid() || !out.begin())
        return PrintOutcome::NotStarted;
    bool failed = false;
    const int last = ranges.isEmpty() ? INT_MAX : ranges.lastPage() - 1;
    const bool completed = pages.layOutAfresh(
        last,
        [&](int index, const Page& page) {
            if (chosen(ranges, index + 1) && !out.add(page))
                failed = true;
            return !failed;
        },
        progress, [&ranges](int index) { return chosen(ranges, index + 1); });
    if (!completed) {
        printer->abort();
        out.end();
        return failed ? PrintOutcome::Failed : PrintOutcome::Cancelled;
    }
    return out.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

} // namespace rpt
