#pragma once
// Painting the page model: on any QPainter, into a PNG, a PDF, or a printer.
#include "platform/common/ErrorKind.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportPages.h"

#include <QImage>
#include <functional>

class QPainter;
class QPrinter;

namespace rpt {

// Paints a page; scale is device pixels per layout unit (device dots per inch / 96). Fonts keep
// their layout size whatever the device's resolution.
void paintPage(QPainter* painter, const Page& page, double scale);

// A page as a white image at that resolution.
QImage pageImage(const Page& page, const PageSetup& setup, double dotsPerInch = kUnitsPerInch);
QImage pageImage(const Document& document, int pageIndex, double dotsPerInch = kUnitsPerInch);
bool exportPng(const Document& document, int pageIndex, const QString& path,
               double dotsPerInch = kUnitsPerInch);

// Every page into a PDF of the report's paper and orientation; false when the file cannot be written.
// A file already at path is replaced only by a whole new one.
bool exportPdf(const Document& document, const QString& path);
// The same for a report laid out afresh page by page; false also when progress stopped it.
bool exportPdf(ReportPages& pages, const QString& path, const ReportPages::Progress& progress = {});

enum class SaveOutcome { Saved, Cancelled, Failed };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    QString technical;                                 // on Failed, what the system said
    errors::ErrorKind kind = errors::ErrorKind::Other; // and what it means
};
// The report laid out afresh into a PDF written beside path and put in its place only once whole:
// when cancelled or failed, a file already at path stays as it was and no part of the new one is
// left.
SaveResult savePdf(ReportPages& pages, const QString& path, const ReportPages::Progress& progress = {});

// Tests stand in for a disk that refuses: asked when a saved file is opened (offset -1) and before
// each write to it (offset: the bytes written so far), it answers the system's error number for a
// failure (ENOSPC, EACCES), or 0. Empty: the disk as it is.
using SaveFault = std::function<int(qint64 offset)>;
void setSaveFault(SaveFault fault);

// The printer's page ranges (all pages when it has none) on the report's paper and orientation.
bool printDocument(const Document& document, QPrinter* printer);

// Refused: the print system made no job of it. Waiting: the job was taken by a paused queue.
// ServiceDown and PrinterGone: no job was made, for want of the print service or of the printer.
enum class PrintOutcome {
    Printed,
    NotStarted,
    Failed,
    Cancelled,
    Refused,
    Waiting,
    ServiceDown,
    PrinterGone
};

// Lays the report out afresh and prints the pages the printer's page ranges choose (all when it
// has none), each as soon as it is laid out; the pages after the last chosen one are never laid
// out. The job is named after the report.
PrintOutcome printReport(ReportPages& pages, QPrinter* printer, const ReportPages::Progress& progress = {});

// The same pages, on the report's paper, into a PDF handed to the print system for the printer's
// queue with the printer's copies, sides and colour. When the queue did not simply take it,
// `reason` is what the print system said.
PrintOutcome submitReport(ReportPages& pages, QPrinter* printer, const ReportPages::Progress& progress,
                          QString* reason);

} // namespace rpt
