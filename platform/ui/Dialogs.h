#pragma once
// The dialog seam: every message box, file dialog, modal screen and report preview of the
// program goes through one small interface, so that tests can answer them from a script. It also
// answers what a report's preview window asks: printers, the print dialog, the PDF's file name.
#include "platform/common/PreviewDialogs.h"

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace ui {

enum class Icon { None, Question, Exclamation, Information, Stop };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// One question as the user sees it.
struct Question {
    QString text; // lines joined with '\n'
    QString caption;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button Enter presses (Yes or No on a Yes/No box; an OK box has only OK).
    Answer defaultAnswer = Answer::Yes;
};

class Dialogs : public rpt::PreviewDialogs {
  public:
    ~Dialogs() override;

    // A message box; Esc answers No (OK on an OK box).
    virtual Answer message(const Question& question) = 0;
    // The open-picture and open-file dialogs. filter is "Name (*.a)|*.a|Name (*.b)|*.b";
    // the chosen file's full path, or an empty text when the user gave up.
    virtual QString openPicture(const QString& title, const QString& filter, const QString& startFolder) = 0;
    virtual QString openFile(const QString& title, const QString& filter, const QString& startFolder) = 0;
    // Shows a screen modally and returns when it is closed.
    virtual void runModal(QDialog* screen) = 0;
    // Shows a report's preview window and returns when it is closed.
    virtual void showPreview(QWidget* preview) = 0;

    // The preview's warnings are message boxes with the exclamation icon.
    void warn(const QString& text, const QString& caption) override;
};

// The seam in force (the program's own, until something else is installed).
Dialogs& dialogs();
// Installs another implementation (nullptr: back to the program's own); returns the previous one.
Dialogs* setDialogs(Dialogs* implementation);

// Short forms.
Answer message(const QString& text, const QString& caption, Buttons buttons, Icon icon);
// A Yes/No question; true on Yes. Enter answers defaultAnswer.
bool ask(const QString& text, const QString& caption, Icon icon = Icon::Question,
         Answer defaultAnswer = Answer::Yes);
// An OK box.
void inform(const QString& text, const QString& caption, Icon icon = Icon::Information);

// Turns "Name (*.a)|*.a|Name (*.b)|*.b" into Qt's name filters ("Name (*.a)", "Name (*.b)").
QStringList nameFilters(const QString& filter);

// The program's implementation: real Qt dialogs with "Sim", "Não" and "OK".
class QtDialogs : public Dialogs {
  public:
    Answer message(const Question& question) override;
    QString openPicture(const QString& title, const QString& filter, const QString& startFolder) override;
    QString openFile(const QString& title, const QString& filter, const QString& startFolder) override;
    void runModal(QDialog* screen) override;
    void showPreview(QWidget* preview) override;
    QStringList installedPrinters() override;
    bool choosePrinter(QPrinter* printer, int lastPage) override;
    QString chooseSaveFile(const QString& title, const QString& filter, const QString& suggested) override;
};

} // namespace ui
