/*
 * Paints the page model onto any QPainter and drives it into images, PNG files, PDFs and printers.
 * paintPage walks a page's items in order and hands shapes, band frames and text items to PageInk,
 * which caches the painter's font, pen and brush between items; pictures go straight to the
 * painter. PagedOutput wraps a paged device so pages follow one another with a new page between
 * them, and the PDF and print functions all paint through it. PDFs are saved through SavedFile,
 * which writes beside the target and replaces it only on a full commit, while submitReport paints
 * into a temporary PDF and hands that to the print system.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/PrintSystem.h"
#include "platform/report/TextLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <climits>
#include <optional>

namespace rpt {

namespace {

// What the painter holds between items: a font, pen or brush is handed to the painter only when it
// changes, and a font's device size and line height are worked out once, since on a PDF or printer
// every change of state is written out and every new font looked up again.
class PageInk {
  public:
    // fontFactor multiplies each font's point size before it reaches the painter; paintPage
    // derives it from the device's resolution.
    PageInk(QPainter* painter, double fontFactor) : painter_(painter), fontFactor_(fontFactor) {}

    void text(const PlacedItem& item);
    void shape(const PlacedItem& item);
    void frame(const PlacedItem& item);
    // The painter's state was restored behind our back (after a clip).
    void forget()
    {
        font_.reset();
        pen_.reset();
        brush_.reset();
    }

  private:
    void setFont(const QFont& font);
    void setPen(const QPen& pen);
    void setBrush(const QBrush& brush);

    QPainter* painter_;
    double fontFactor_;
    std::optional<QFont> font_; // as laid out, before the device's factor
    // Line height of font_, taken when the font changes and reused by every later text item in
    // that font.
    double lineHeight_ = 0;
    std::optional<QPen> pen_;
    std::optional<QBrush> brush_;
};

void PageInk::setFont(const QFont& font)
{
    // The cache compares the layout font, so an equal font skips both the line height lookup and
    // building the device font.
    if (font_ && *font_ == font)
        return;
    font_ = font;
    lineHeight_ = lineHeight(font);
    QFont device = font;
    // At a device of 1200 dpi the factor is 96/1200 = 0.08, so a 10 pt font is set as 0.8 pt, and
    // the painter's scale of 12.5 brings it back to 10 pt on paper.
    device.setPointSizeF(font.pointSizeF() * fontFactor_);
    painter_->setFont(device);
}

void PageInk::setPen(const QPen& pen)
{
    if (pen_ && *pen_ == pen)
        return;
    pen_ = pen;
    painter_->setPen(pen);
}

void PageInk::setBrush(const QBrush& brush)
{
    if (brush_ && *brush_ == brush)
        return;
    brush_ = brush;
    painter_->setBrush(brush);
}

void PageInk::text(const PlacedItem& item)
{
    // The background is filled even for empty text, so an opaque empty field still shows its
    // colour.
    if (!item.transparent)
        painter_->fillRect(item.rect, item.backColor);
    if (item.text.isEmpty())
        return;
    setFont(item.font);
    setPen(QPen(item.color));
    const double lh = lineHeight_;
    // The text already holds its printed lines, so their count is the newlines plus one.
    const auto count = item.text.count(QLatin1Char('\n')) + 1;
    const double block = count * lh;
    double y = item.rect.top();
    // With a rect 50 high and two lines of 16 the block is 32, so the text starts 9 lower when
    // centred and 18 lower when bottom-aligned; a block taller than the rect starts above it.
    if (item.alignment & Qt::AlignVCenter)
        y += (item.rect.height() - block) / 2;
    else if (item.alignment & Qt::AlignBottom)
        y += item.rect.height() - block;
    // Vertical placement is worked out above, so only the horizontal flags go to drawText, and
    // left is used when none is given.
    Qt::Alignment horizontal = item.alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
    if (!horizontal)
        horizontal = Qt::AlignLeft;
    // Each line is drawn top-aligned in its own strip one line high; TextDontClip lets glyphs
    // overhang the strip and TextSingleLine keeps drawText from breaking the line again.
    const int flags = int(horizontal | Qt::AlignTop) | Qt::TextDontClip | Qt::TextSingleLine;
    for (const QStringView line : QStringView(item.text).split(QLatin1Char('\n'))) {
        // Empty lines draw nothing but still take their height.
        if (!line.isEmpty())
            painter_->drawText(QRectF(item.rect.left(), y, item.rect.width(), lh), flags, line.toString());
        y += lh;
    }
}

QPen penOf(const PlacedItem& item)
{
    QPen pen(item.penColor, item.penWidth, item.penStyle);
    // Flat caps end a line exactly at its end points instead of half a pen width past them.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PageInk::shape(const PlacedItem& item)
{
    const QRectF r = item.rect;
    // A width of zero or less draws no outline at all rather than Qt's one-pixel cosmetic pen.
    setPen(item.penWidth > 0 ? penOf(item) : QPen(Qt::NoPen));
    switch (item.shape) {
    case ShapeType::Rectangle: {
        setBrush(QBrush(item.brushColor, item.brushStyle));
        const double half = item.penWidth / 2;
        // Insetting by half the pen keeps the stroke inside rect: a pen of 2 on a rect 100 wide is
        // drawn 98 wide from 1, and its stroke covers 0 to 100.
        painter_->drawRect(r.adjusted(half, half, -half, -half));
        break;
    }
    case ShapeType::HorizontalLine:
        // Lines run through the middle of the rect across its whole width or height.
        painter_->drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case ShapeType::VerticalLine:
        painter_->drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    }
}

void PageInk::frame(const PlacedItem& item)
{
    setPen(penOf(item));
    const double half = item.penWidth / 2;
    // The same half-pen inset as a rectangle keeps every drawn side inside the band's rect.
    const QRectF r = item.rect.adjusted(half, half, -half, -half);
    if (item.sides.top)
        painter_->drawLine(r.topLeft(), r.topRight());
    if (item.sides.bottom)
        painter_->drawLine(r.bottomLeft(), r.bottomRight());
    if (item.sides.left)
        painter_->drawLine(r.topLeft(), r.bottomLeft());
    if (item.sides.right)
        painter_->drawLine(r.topRight(), r.bottomRight());
}

} // namespace

void paintPage(QPainter* painter, const Page& page, double scale)
{
    // Saving around the whole page hands the caller's painter back without the scale and hints set
    // here.
    painter->save();
    painter->scale(scale, scale);
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    // Point sizes are resolved at the device's resolution; the scale already enlarges them.
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : int(kUnitsPerInch);
    // With no device or no reported resolution the factor falls back to 1.
    PageInk ink(painter, kUnitsPerInch / (dpi > 0 ? dpi : kUnitsPerInch));
    for (const PlacedItem& item : page.items) {
        // A clip is intersected with any clip already set and taken away again by the restore
        // below.
        const bool clipped = !item.clip.isNull();
        if (clipped) {
            painter->save();
            painter->setClipRect(item.clip, Qt::IntersectClip);
        }
        switch (item.kind) {
        case ControlKind::Shape:
            ink.shape(item);
            break;
        case ControlKind::Picture:
            painter->drawImage(item.rect, item.picture);
            break;
        case ControlKind::BandFrame:
            ink.frame(item);
            break;
        // Every other kind is a text item.
        default:
            ink.text(item);
            break;
        }
        if (clipped) {
            painter->restore();
            // restore brought back the font, pen and brush from before the save, so the cache no
            // longer matches the painter and is emptied.
            ink.forget();
        }
    }
    painter->restore();
}

QImage pageImage(const Page& page, const PageSetup& setup, double dotsPerInch)
{
    // At 192 dpi the scale is 2 device pixels per layout unit.
    const double scale = dotsPerInch / kUnitsPerInch;
    const QSizeF size = setup.paperSize() * scale;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // Dots per inch over metres per inch: 96 dpi gives 3780, so the image carries its resolution.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // Transparent items paint nothing behind them, so the white fill is the page's paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(&painter, page, scale);
    painter.end();
    return image;
}

QImage pageImage(const Document& document, int pageIndex, double dotsPerInch)
{
    // An index out of range gives a null image, which exportPng reports as false.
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
        // The device starts on its first page, so newPage is called only before the second and
        // later ones.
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
    // Full page puts the painter's origin at the paper's corner, where the model measures from,
    // instead of inside the printer's margins.
    printer->setFullPage(true);
    if (!jobName.isEmpty())
        printer->setDocName(jobName);
}

// Empty ranges choose every page; page numbers are 1-based, as in Page::number.
bool chosen(const QPageRanges& ranges, int pageNumber)
{
    return ranges.isEmpty() || ranges.contains(pageNumber);
}

} // namespace

namespace {

// One hook shared by every SavedFile and set through setSaveFault; while it is empty nothing is
// planted.
SaveFault& saveFault()
{
    static SaveFault fault;
    return fault;
}

// A PDF being saved: written beside its name and renamed over it on commit, which fails (and
// leaves no trace) when a write failed, though the PDF writer does not say so. The cause is kept
// by its error number, read right after the failing call.
class SavedFile : public QSaveFile {
  public:
    explicit SavedFile(const QString& path) : QSaveFile(path) {}

    bool open()
    {
        // The hook is asked with offset -1 before the file is opened, so a planted failure keeps
        // it from being opened at all.
        if (saveFault())
            planted(saveFault()(-1));
        if (!failed() && !QSaveFile::open(QIODevice::WriteOnly))
            failure_ = errors::fileFailure(*this, errno);
        return !failed();
    }
    // Puts the file in place when every write went through; otherwise leaves no trace of it.
    bool finish(bool whole)
    {
        if (!whole || failed()) {
            // cancelWriting drops the file written beside path, so the file already at path stays
            // as it was.
            cancelWriting();
            return false;
        }
        if (!commit()) {
            const int code = errno;
            // The error number kept at the first refused write wins over the one left by commit.
            failure_ = errors::fileFailure(*this, writeCode_ ? writeCode_ : code);
            return false;
        }
        return true;
    }
    bool failed() const { return failure_.error != QFileDevice::NoError; }
    const errors::FileFailure& failure() const { return failure_; }

  protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        // The hook sees the bytes written so far; once a failure is planted, every later write
        // returns -1 without reaching the disk.
        if (!failed() && saveFault())
            planted(saveFault()(written_));
        if (failed())
            return -1;
        // A write the system refuses is remembered by QSaveFile itself, and said by commit; its
        // error number is kept here, before anything else can change it.
        const qint64 done = QSaveFile::writeData(data, length);
        if ((done < 0 || error() != QFileDevice::NoError) && !writeCode_)
            writeCode_ = errno;
        if (done > 0)
            written_ += done;
        return done;
    }

  private:
    void planted(int code)
    {
        // An answer of 0 means the disk takes the write.
        if (code)
            failure_ = errors::systemFailure(code);
    }

    errors::FileFailure failure_;
    int writeCode_ = 0;
    qint64 written_ = 0;
};

} // namespace

void setSaveFault(SaveFault fault)
{
    saveFault() = std::move(fault);
}

bool exportPdf(const Document& document, const QString& path)
{
    SavedFile file(path);
    if (!file.open())
        return false;
    bool whole = false;
    {
        QPdfWriter writer(&file);
        preparePdf(writer, document.page, document.title);
        PagedOutput out(&writer, writer.resolution());
        if (out.begin()) {
            whole = true;
            for (const Page& page : document.pages)
                whole = out.add(page) && whole;
            whole = out.end() && whole;
        }
    }
    return file.finish(whole);
}

SaveResult savePdf(ReportPages& pages, const QString& path, const ReportPages::Progress& progress)
{
    SavedFile file(path);
    bool completed = false;
    // failed stays true unless painting began, so a failed open or begin is reported as Failed,
    // not Cancelled.
    bool failed = true;
    if (file.open()) {
        QPdfWriter writer(&file);
        // The PDF's title is the name the print job gets: the printouts without a report title
        // name themselves by their job name.
        preparePdf(writer, pages.pageSetup(), pages.jobName());
        PagedOutput out(&writer, writer.resolution());
        if (out.begin()) {
            failed = false;
            completed = pages.forEachPage(
                INT_MAX,
                [&](int, const Page& page) {
                    failed = !out.add(page);
                    return !failed;
                },
                progress);
            failed = !out.end() || failed;
        }
    }
    SaveResult result;
    // A run that stopped without any failure, which only progress can cause, is reported as
    // Cancelled; finish has already dropped the file in both cases.
    if (file.finish(completed && !failed))
        result.outcome = SaveOutcome::Saved;
    else if (!failed && !file.failed())
        result.outcome = SaveOutcome::Cancelled;
    else {
        // Any other case keeps the default Failed outcome, with the file's failure as its cause.
        result.technical = file.failure().text;
        result.kind = file.failure().kind();
    }
    return result;
}

bool exportPdf(ReportPages& pages, const QString& path, const ReportPages::Progress& progress)
{
    return savePdf(pages, path, progress).outcome == SaveOutcome::Saved;
}

bool printDocument(const Document& document, QPrinter* printer)
{
    preparePrinter(printer, document.page, document.title);
    // Read after preparePrinter, these are the ranges the print dialog set.
    const QPageRanges ranges = printer->pageRanges();
    PagedOutput out(printer, printer->resolution());
    if (!out.begin())
        return false;
    for (const Page& page : document.pages) {
        // Pages outside the ranges are skipped, though the Document already holds every page laid
        // out.
        if (chosen(ranges, page.number))
            out.add(page);
    }
    return out.end();
}

namespace {

// Paints the pages the ranges choose (all when none) as they come; the pages after the last chosen
// one are never laid out.
PrintOutcome paintChosen(ReportPages& pages, PagedOutput& out, const QPageRanges& ranges,
                         const ReportPages::Progress& progress)
{
    bool failed = false;
    // lastPage is 1-based while forEachPage counts from 0: ranges 2-3 and 5 give a last index of
    // 4.
    const int last = ranges.isEmpty() ? INT_MAX : ranges.lastPage() - 1;
    const bool completed = pages.forEachPage(
        last,
        [&](int index, const Page& page) {
            // index + 1 is the page number the ranges use; a page not chosen is laid out but not
            // painted.
            if (chosen(ranges, index + 1) && !out.add(page))
                failed = true;
            return !failed;
        },
        progress, [&ranges](int index) { return chosen(ranges, index + 1); });
    if (!completed)
        return failed ? PrintOutcome::Failed : PrintOutcome::Cancelled;
    return PrintOutcome::Printed;
}

// The print dialog's choices for the print system, with the sides and colour Qt keeps apart.
QStringList printSystemOptions(QPrinter* printer)
{
    const auto kPrintSystemOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    // The options come as a flat list, each name followed by its value.
    QStringList options = printer->printEngine()->property(kPrintSystemOptions).toStringList();
    auto set = [&options](const QString& name, const QString& value) {
        const qsizetype at = options.indexOf(name);
        // A name at an even position is followed by its value, which is replaced; a match at an
        // odd position is a value, so the pair is appended. ["sides", "one-sided"] set to
        // two-sided-long-edge becomes ["sides", "two-sided-long-edge"].
        if (at >= 0 && at % 2 == 0 && at + 1 < options.size())
            options[at + 1] = value;
        else
            options << name << value;
    };
    switch (printer->duplex()) {
    case QPrinter::DuplexNone:
        set(QStringLiteral("sides"), QStringLiteral("one-sided"));
        break;
    case QPrinter::DuplexLongSide:
        set(QStringLiteral("sides"), QStringLiteral("two-sided-long-edge"));
        break;
    case QPrinter::DuplexShortSide:
        set(QStringLiteral("sides"), QStringLiteral("two-sided-short-edge"));
        break;
    // Automatic duplex leaves whatever the list already says.
    case QPrinter::DuplexAuto:
        break;
    }
    // Only grayscale is written; for colour the list stays as it came.
    if (printer->colorMode() == QPrinter::GrayScale)
        set(QStringLiteral("print-color-mode"), QStringLiteral("monochrome"));
    return options;
}

} // namespace

PrintOutcome printReport(ReportPages& pages, QPrinter* printer, const ReportPages::Progress& progress)
{
    preparePrinter(printer, pages.pageSetup(), pages.jobName());
    const QPageRanges ranges = printer->pageRanges();
    PagedOutput out(printer, printer->resolution());
    // An invalid printer is reported as NotStarted, the same as a begin that fails.
    if (!printer->isValid() || !out.begin())
        return PrintOutcome::NotStarted;
    const PrintOutcome outcome = paintChosen(pages, out, ranges, progress);
    if (outcome != PrintOutcome::Printed) {
        // abort drops the job; end still releases the painter from the printer.
        printer->abort();
        out.end();
        return outcome;
    }
    return out.end() ? PrintOutcome::Printed : PrintOutcome::Failed;
}

PrintOutcome submitReport(ReportPages& pages, QPrinter* printer, const ReportPages::Progress& progress,
                          QString* reason)
{
    // QTemporaryFile fills in the XXXXXX part and by default removes the file when `file` is
    // destroyed at return.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("trilhamar-impressao-XXXXXX.pdf")));
    if (!file.open())
        return PrintOutcome::NotStarted;
    {
        QPdfWriter writer(&file);
        preparePdf(writer, pages.pageSetup(), pages.jobName());
        PagedOutput out(&writer, writer.resolution());
        if (!out.begin())
            return PrintOutcome::NotStarted;
        const PrintOutcome outcome = paintChosen(pages, out, printer->pageRanges(), progress);
        // A failed end counts only when painting itself went through; otherwise painting's own
        // outcome is returned.
        if (!out.end() && outcome == PrintOutcome::Printed)
            return PrintOutcome::Failed;
        if (outcome != PrintOutcome::Printed)
            return outcome;
    }
    // Flushing puts the buffered bytes into the file, since the print system is handed the file by
    // name.
    if (!file.flush())
        return PrintOutcome::Failed;
    PrintJob job;
    job.printer = printer->printerName();
    job.file = file.fileName();
    job.title = pages.jobName();
    job.copies = printer->copyCount();
    job.collate = printer->collateCopies();
    job.options = printSystemOptions(printer);
    const Submission submitted = printSystem().submit(job);
    if (reason)
        *reason = submitted.reason;
    switch (submitted.fate) {
    case JobFate::Queued:
        return PrintOutcome::Printed;
    case JobFate::QueuePaused:
        return PrintOutcome::Waiting;
    case JobFate::ServiceDown:
        return PrintOutcome::ServiceDown;
    case JobFate::PrinterGone:
        return PrintOutcome::PrinterGone;
    case JobFate::Refused:
        // Refused falls through to the final return.
        break;
    }
    return PrintOutcome::Refused;
}

} // namespace rpt
