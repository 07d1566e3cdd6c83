#pragma once
// Painting the page model: on any QPainter, into a PNG, a PDF, or a printer.
#include "platform/report/PageModel.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace rpt {

// Paints a page; scale is device pixels per layout unit (device dots per inch / 96). Fonts keep
// their layout size whatever the device's resolution.
void paintPage(QPainter* painter, const Page& page, double scale);

// A page as a white image at that resolution.
QImage pageImage(const Document& document, int pageIndex, double dotsPerInch = kUnitsPerInch);
bool exportPng(const Document& document, int pageIndex, const QString& path,
               double dotsPerInch = kUnitsPerInch);

// Every page into a PDF of the report's paper and orientation; false when the file cannot be written.
bool exportPdf(const Document& document, const QString& path);

// The printer's page range (all pages when none is chosen) on the report's paper and orientation.
bool printDocument(const Document& document, QPrinter* printer);

} // namespace rpt
