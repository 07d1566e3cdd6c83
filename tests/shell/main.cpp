// The shell's tests run under the program's own application class, so that an error escaping
// a handler meets the program's error guard. (Defining main here keeps the shared test main out
// of the link.)
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Style.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TRILHAMAR_SOURCE_DIR"))
        qputenv("TRILHAMAR_SOURCE_DIR", TRILHAMAR_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("TRILHAMAR_PROGRAM_DIR"))
        qputenv("TRILHAMAR_PROGRAM_DIR", TRILHAMAR_PROGRAM_DIR);
    ui::Application app(argc, argv);
    QApplication::setApplicationName("Trilhamar");
    ui::style::applyStyle(&app);
    ::testing::InitGoogleTest(&argc, argv);
    testkit::installStrictDialogsForEveryTest();
    return RUN_ALL_TESTS();
}
