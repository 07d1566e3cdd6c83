#pragma once
// Painting the page model: on any QPainter, into a PNG, a PDF, or a printer.
#include "platform/report/PageModel.h"
#include "platform/report/ReportPages.h"

#include <QImage>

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
bool exportPdf(const Document& document, const QString& path);
// The same for a report laid out afresh page by page; false also when progress stopped it.
bool exportPdf(ReportPages& pages, const QString& path, const ReportPages::Progress& progress = {});

// The printer's page ranges (all pages when it has none) on the report's paper and orientation.
bool printDocument(const Document& document, QPrinter* printer);

// Refused: the print system made no job of it.
enum class PrintOutcome { Printed, NotStarted, Failed, Cancelled, Refused };

// Lays the report out afresh and prints the pages the printer's page ranges choose (all when it
// has none), each as soon as it is laid out; the pages after the last chosen one are never laid
// out. The job is named after the report.
PrintOutcome printReport(ReportPages& pages, QPrinter* printer, const ReportPages::Progress& progress = {});

// The same pages, on the report's paper, into a PDF handed to the print system for the printer's
// queue with the printer's copies, sides and colour. On Refused, `reason` is the print system's.
PrintOutcome submitReport(ReportPages& pages, QPrinter* printer, const ReportPages::Progress& progress,
                          QString* reason);

} // namespace rpt
