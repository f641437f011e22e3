#include <QApplication>

#include <gtest/gtest.h>

// Window tests run offscreen. ctest sets QT_QPA_PLATFORM=offscreen for the tests, but not
// for the test discovery at build time, which also starts the program: default it here.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
