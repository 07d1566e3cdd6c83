#pragma once
// What the preview window asks outside itself: which printers are installed, the print dialog,
// the name of a PDF file, and the warnings when printing or saving fails. The program's dialog
// seam answers with the real dialogs; tests answer from a script.
#include <QString>
#include <QStringList>

class QPrinter;

namespace rpt {

class PreviewDialogs {
  public:
    virtual ~PreviewDialogs() = default;

    // The names of the installed printers (none: only printing to a file is possible).
    virtual QStringList installedPrinters() = 0;
    // The print dialog on that printer, offering pages 1 to lastPage; false when cancelled. The
    // choice (printer or file, pages, copies) is left on the printer: all pages, or a page range
    // with its page ranges.
    virtual bool choosePrinter(QPrinter* printer, int lastPage) = 0;
    // The save dialog; the chosen path, or an empty text when the user gave up.
    // filter is "Name (*.a)|*.a".
    virtual QString chooseSaveFile(const QString& title, const QString& filter, const QString& suggested) = 0;
    // A warning box with an OK button.
    virtual void warn(const QString& text, const QString& caption) = 0;
};

} // namespace rpt
