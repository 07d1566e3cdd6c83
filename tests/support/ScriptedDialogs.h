#pragma once
// The tests' dialog seam: answers from a script, records every question asked, and fails the
// running test on a question it was not told to expect.
#include "platform/ui/Dialogs.h"

#include <QDialog>
#include <QQueue>
#include <QVector>
#include <functional>

namespace testkit {

class ScriptedDialogs : public ui::Dialogs {
  public:
    // Installs itself as the seam; the destructor puts the previous one back and fails the
    // test when scripted answers were left unused.
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // The next message box is answered so.
    ScriptedDialogs& answer(ui::Answer answer);
    // The next open-picture or open-file dialog returns this path ("" = the user gave up).
    ScriptedDialogs& chooseFile(const QString& path);
    // The next modal screen is shown (not modally) and handed to this function, which drives it;
    // it is closed afterwards if still open.
    ScriptedDialogs& onModal(std::function<void(QDialog&)> drive);
    // The next report preview is handed to this function.
    ScriptedDialogs& onPreview(std::function<void(QWidget&)> look);

    const QVector<ui::Question>& questions() const { return questions_; }
    ui::Question lastQuestion() const { return questions_.isEmpty() ? ui::Question() : questions_.last(); }
    int questionCount() const { return questions_.size(); }
    const QVector<QString>& fileDialogTitles() const { return fileTitles_; }
    const QVector<QString>& fileDialogFilters() const { return fileFilters_; }
    int modalCount() const { return modalCount_; }
    int previewCount() const { return previewCount_; }
    bool allUsed() const;

    ui::Answer message(const ui::Question& question) override;
    QString openPicture(const QString& title, const QString& filter, const QString& startFolder) override;
    QString openFile(const QString& title, const QString& filter, const QString& startFolder) override;
    void runModal(QDialog* screen) override;
    void showPreview(QWidget* preview) override;

  private:
    QString nextFile(const QString& title, const QString& filter);

    ui::Dialogs* previous_ = nullptr;
    QQueue<ui::Answer> answers_;
    QQueue<QString> files_;
    QQueue<std::function<void(QDialog&)>> modals_;
    QQueue<std::function<void(QWidget&)>> previews_;
    QVector<ui::Question> questions_;
    QVector<QString> fileTitles_;
    QVector<QString> fileFilters_;
    int modalCount_ = 0;
    int previewCount_ = 0;
};

// Every test starts with an unscripted ScriptedDialogs in force, so that a question the test
// did not expect fails it at once instead of waiting for a click. Called by the test mains.
void installStrictDialogsForEveryTest();

// Printable forms for test messages.
QString describe(const ui::Question& question);

} // namespace testkit
