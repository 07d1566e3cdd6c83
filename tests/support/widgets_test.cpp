/*
 * Checks the helpers themselves: typeText puts accented and plain text into a line edit and a
 * plain text edit, a Return pressed between typed characters reaches the plain edit, and the
 * environment defaults set by test_main are visible.
 */
#include "support/widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

TEST(WidgetHelpers, TypesAccentedTextIntoLineEdit)
{
    const QStringList cases = {"João", "Conceição", "ÉRICA", "Álvaro Ávila", "abc 123"};
    for (const QString& text : cases) {
        QLineEdit edit;
        edit.show();
        testkit::typeText(&edit, text);
        EXPECT_EQ(edit.text(), text);
    }
}

TEST(WidgetHelpers, TypesIntoPlainTextEditAndKeysReachIt)
{
    QPlainTextEdit memo;
    memo.show();
    testkit::typeText(&memo, "ç");
    testkit::pressKey(&memo, Qt::Key_Return);
    testkit::typeText(&memo, "ã");
    // Lets the sent key events settle before the text is read.
    testkit::waitEvents();
    EXPECT_EQ(memo.toPlainText(), QString("ç\nã"));
}

TEST(WidgetHelpers, TestsSeeTheSourceAndProgramFolders)
{
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen");
    EXPECT_FALSE(qEnvironmentVariableIsEmpty("TRILHAMAR_SOURCE_DIR"));
    EXPECT_FALSE(qEnvironmentVariableIsEmpty("TRILHAMAR_PROGRAM_DIR"));
}
