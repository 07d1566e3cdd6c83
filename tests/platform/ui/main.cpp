// This executable runs under the program's own application class, so that the error guard
// is the one the program has. (Defining main here keeps the shared test main out of the link.)
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Formats.h"
#include "platform/ui/Style.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::Application app(argc, argv);
    QApplication::setApplicationName("Trilhamar");
    ui::setupRunFormats(&app);
    ui::style::applyStyle(&app);
    ::testing::InitGoogleTest(&argc, argv);
    testkit::installStrictDialogsForEveryTest();
    return RUN_ALL_TESTS();
}
