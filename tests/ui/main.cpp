// Test entry for the window tests: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/Appearance.h"

int main(int argc, char* argv[]) {
    // The build lists the test cases by running this executable, without a display and
    // without the test environment: the window tests never need a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpAppearance(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
