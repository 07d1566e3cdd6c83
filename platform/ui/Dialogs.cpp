/*
 * Routes every message box, file, printer and preview dialog through one Dialogs object. dialogs()
 * returns the installed implementation, or else a QtDialogs built on first use. The free functions
 * message, ask and inform wrap their arguments in a Question for it. QtDialogs shows Qt dialogs
 * over the active window, with Yes/No buttons, a normalised message text and a print range limited
 * to the given pages.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace ui {

Dialogs::~Dialogs() = default;

void Dialogs::warn(const QString& text, const QString& caption)
{
    inform(text, caption, Icon::Exclamation);
}

namespace {
// The installed object is not owned here; a null pointer brings back the Qt dialogs.
Dialogs* installed = nullptr;

QtDialogs& programDialogs()
{
    // This function-local static is built on first use, not at program start.
    static QtDialogs instance;
    return instance;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Stop:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    // Icon::None, like any other unmatched value, gives no icon.
    return QMessageBox::NoIcon;
}

QString runFileDialog(const QString& title, const QString& filter, const QString& startFolder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, startFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = nameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // A cancelled dialog gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
} // namespace

Dialogs& dialogs()
{
    return installed ? *installed : programDialogs();
}

Dialogs* setDialogs(Dialogs* implementation)
{
    Dialogs* previous = installed;
    installed = implementation;
    // The previous implementation is returned so a caller can put it back afterwards.
    return previous;
}

Answer message(const QString& text, const QString& caption, Buttons buttons, Icon icon)
{
    return dialogs().message(Question{text, caption, icon, buttons});
}

bool ask(const QString& text, const QString& caption, Icon icon, Answer defaultAnswer)
{
    // Only a Yes counts as true; Escape and closing the box answer No.
    return dialogs().message(Question{text, caption, icon, Buttons::YesNo, defaultAnswer}) == Answer::Yes;
}

void inform(const QString& text, const QString& caption, Icon icon)
{
    message(text, caption, Buttons::Ok, icon);
}

QStringList nameFilters(const QString& filter)
{
    // The filter alternates names and patterns; Qt wants the names, which carry their patterns.
    const QStringList parts = filter.split('|');
    QStringList result;
    // Parts are taken in pairs, so a trailing name with no pattern is dropped. For example,
    // "Images|*.png;*.jpg|All|*" gives "Images (*.png *.jpg)" and "All (*)"; a name that already
    // contains "(" is kept as it is.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(';', ' ').trimmed();
        result << (name.contains('(') ? name : QString("%1 (%2)").arg(name, patterns));
    }
    // A non-empty filter with no bar is passed through as one filter.
    if (parts.size() == 1 && !filter.isEmpty())
        result << filter;
    return result;
}

// Messages may break their lines with a carriage return alone, which a Qt message box would
// draw as a blank; it shows them as line breaks.
static QString shownText(QString text)
{
    // CRLF is replaced first; otherwise it would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

Answer QtDialogs::message(const Question& question)
{
    QMessageBox box(qtIcon(question.icon), question.caption, shownText(question.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (question.buttons == Buttons::YesNo) {
        QPushButton* yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        box.setDefaultButton(question.defaultAnswer == Answer::No ? no : yes);
        box.setEscapeButton(no);
        box.exec();
        // Any close other than clicking Yes, the escape button included, gives No.
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // An OK box answers Ok however it is closed.
    box.setEscapeButton(ok);
    box.exec();
    return Answer::Ok;
}

QString QtDialogs::openPicture(const QString& title, const QString& filter, const QString& startFolder)
{
    return runFileDialog(title, filter, startFolder);
}

QString QtDialogs::openFile(const QString& title, const QString& filter, const QString& startFolder)
{
    return runFileDialog(title, filter, startFolder);
}

void QtDialogs::runModal(QDialog* screen)
{
    screen->exec();
}

void QtDialogs::showPreview(QWidget* preview)
{
    if (auto* dialog = qobject_cast<QDialog*>(preview)) {
        dialog->exec();
        return;
    }
    // A plain window: block the caller until it is closed, as a modal dialog would.
    QPointer<QWidget> window(preview);
    preview->setWindowModality(Qt::ApplicationModal);
    preview->show();
    QEventLoop loop;
    // The nested loop waits for events until the window hides or is deleted; the QPointer becomes
    // null on deletion.
    while (window && window->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

QStringList QtDialogs::installedPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

namespace {
// The print system's own page selection, which the print dialog also sets from its pages field.
const auto kPrintSystemOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The program prints only the chosen pages; were the print system to pick from them again by the
// same numbers, "1,3" would print page 1 alone.
void dropPrintSystemPageRanges(QPrinter* printer)
{
    QPrintEngine* engine = printer->printEngine();
    QStringList options = engine->property(kPrintSystemOptions).toStringList();
    const qsizetype at = options.indexOf(QStringLiteral("page-ranges"));
    // The options alternate names and values, so only a match at an even position is a name; the
    // name and its value are removed together.
    if (at >= 0 && at % 2 == 0 && at + 1 < options.size()) {
        options.remove(at, 2);
        engine->setProperty(kPrintSystemOptions, options);
    }
}
} // namespace

bool QtDialogs::choosePrinter(QPrinter* printer, int lastPage)
{
    // The range opens at every page; a range already on the printer also lets Qt's dialog
    // accept its free pages field.
    printer->setPrintRange(QPrinter::AllPages);
    // A lastPage of 0 or below still gives the range 1 to 1.
    printer->setFromTo(1, std::max(1, lastPage));
    QPrintDialog dialog(printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, lastPage));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printer->printRange() != QPrinter::PageRange)
        printer->setPageRanges(QPageRanges());
    dropPrintSystemPageRanges(printer);
    return true;
}

QString QtDialogs::chooseSaveFile(const QString& title, const QString& filter, const QString& suggested)
{
    QFileDialog dialog(QApplication::activeWindow(), title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFilters(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // The suffix comes from the suggested file name: "report.pdf" makes pdf the default.
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace ui
