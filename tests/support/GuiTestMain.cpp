#include <QApplication>

#include <gtest/gtest.h>

// Window tests run offscreen (QT_QPA_PLATFORM=offscreen is set by ctest).
int main(int argc, char **argv)
{
    // Also when the program is run by hand or for test discovery, which has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
