// Entry point of every test executable: an offscreen QApplication, then GoogleTest.
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Each default applies only when the variable is empty, so a value set by the caller wins; the
    // platform must be set before QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TRILHAMAR_SOURCE_DIR"))
        qputenv("TRILHAMAR_SOURCE_DIR", TRILHAMAR_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("TRILHAMAR_PROGRAM_DIR"))
        qputenv("TRILHAMAR_PROGRAM_DIR", TRILHAMAR_PROGRAM_DIR);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trilhamar");
    ::testing::InitGoogleTest(&argc, argv);
    testkit::installStrictDialogsForEveryTest();
    return RUN_ALL_TESTS();
}
