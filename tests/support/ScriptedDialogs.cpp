/*
 * Constructing a ScriptedDialogs installs it through ui::setDialogs, and its destructor puts back
 * the seam it replaced, so instances nest like a stack. Each call from the program takes the next
 * entry from the matching queue and records what was asked. An unscripted or ill-fitting call adds
 * a failure and returns a default. A gtest listener keeps an empty instance in force during each
 * test.
 */
#include "support/ScriptedDialogs.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace testkit {

namespace {
const char* iconName(ui::Icon icon)
{
    switch (icon) {
    case ui::Icon::Question:
        return "question";
    case ui::Icon::Exclamation:
        return "exclamation";
    case ui::Icon::Information:
        return "information";
    case ui::Icon::Stop:
        return "stop";
    case ui::Icon::None:
        break;
    }
    return "none";
}
class StrictDialogsForEveryTest : public ::testing::EmptyTestEventListener {
  public:
    // Any ScriptedDialogs a test makes stacks on this one, and the seam returns to it when that
    // instance is destroyed.
    void OnTestStart(const ::testing::TestInfo&) override { strict_ = new ScriptedDialogs; }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Its destructor puts back the seam that was in force before the test and checks for
        // unused answers.
        delete strict_;
        strict_ = nullptr;
    }

  private:
    ScriptedDialogs* strict_ = nullptr;
};
} // namespace

void installStrictDialogsForEveryTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new StrictDialogsForEveryTest);
}

QString describe(const ui::Question& q)
{
    return QString("[%1] \"%2\" (%3, %4)")
        .arg(q.caption, q.text, QString::fromLatin1(iconName(q.icon)),
             q.buttons == ui::Buttons::YesNo ? QStringLiteral("Yes/No") : QStringLiteral("OK"));
}

ScriptedDialogs::ScriptedDialogs()
{
    previous_ = ui::setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    ui::setDialogs(previous_);
    EXPECT_TRUE(allUsed()) << "scripted answers left unused: " << answers_.size() << " answers, "
                           << files_.size() << " files, " << modals_.size() << " screens, "
                           << previews_.size() << " previews";
}

ScriptedDialogs& ScriptedDialogs::answer(ui::Answer answer)
{
    answers_.enqueue(answer);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::chooseFile(const QString& path)
{
    files_.enqueue(path);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::onModal(std::function<void(QDialog&)> drive)
{
    modals_.enqueue(std::move(drive));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::onPreview(std::function<void(QWidget&)> look)
{
    previews_.enqueue(std::move(look));
    return *this;
}

bool ScriptedDialogs::allUsed() const
{
    return answers_.isEmpty() && files_.isEmpty() && modals_.isEmpty() && previews_.isEmpty();
}

ui::Answer ScriptedDialogs::message(const ui::Question& question)
{
    questions_.append(question);
    // The default when unscripted or mismatched is No for Yes/No, so a stray question does not
    // lead to a write, and Ok otherwise.
    const ui::Answer fallback = question.buttons == ui::Buttons::YesNo ? ui::Answer::No : ui::Answer::Ok;
    if (answers_.isEmpty()) {
        ADD_FAILURE() << "unexpected question: " << describe(question).toStdString();
        return fallback;
    }
    const ui::Answer given = answers_.dequeue();
    // A Yes/No box takes anything but Ok; an OK box takes only Ok. For example, answer(Yes) given
    // to an OK box is consumed, fails the test and returns Ok.
    const bool fits =
        question.buttons == ui::Buttons::YesNo ? given != ui::Answer::Ok : given == ui::Answer::Ok;
    if (!fits) {
        ADD_FAILURE() << "scripted answer does not fit the question: " << describe(question).toStdString();
        return fallback;
    }
    return given;
}

QString ScriptedDialogs::nextFile(const QString& title, const QString& filter)
{
    // Title and filter are recorded even when no path is scripted.
    fileTitles_.append(title);
    fileFilters_.append(filter);
    if (files_.isEmpty()) {
        ADD_FAILURE() << "unexpected file dialog: " << title.toStdString();
        // An empty path, as when the user gives up.
        return {};
    }
    return files_.dequeue();
}

QString ScriptedDialogs::openPicture(const QString& title, const QString& filter, const QString&)
{
    return nextFile(title, filter);
}

QString ScriptedDialogs::openFile(const QString& title, const QString& filter, const QString&)
{
    return nextFile(title, filter);
}

void ScriptedDialogs::runModal(QDialog* screen)
{
    ++modalCount_;
    QPointer<QDialog> guard(screen);
    // Closing clears the attribute and defers the delete; a modal run deletes at once.
    const bool deleteOnClose = screen->testAttribute(Qt::WA_DeleteOnClose);
    if (modals_.isEmpty()) {
        ADD_FAILURE() << "unexpected modal screen: " << screen->metaObject()->className();
    } else {
        auto drive = modals_.dequeue();
        screen->show();
        drive(*screen);
    }
    // The guard skips the close and the delete when the driver has already deleted the screen.
    if (guard && guard->isVisible())
        guard->close();
    // The attribute was read before the close, because closing clears it.
    if (guard && deleteOnClose)
        delete guard.data();
}

void ScriptedDialogs::showPreview(QWidget* preview)
{
    ++previewCount_;
    if (previews_.isEmpty()) {
        ADD_FAILURE() << "unexpected report preview";
        return;
    }
    // The preview is handed to the driver, which is consumed.
    previews_.dequeue()(*preview);
}

} // namespace testkit
