#include "support/QuitFlagReset.h"

#include <QApplication>

#include <gtest/gtest.h>

// Window tests run offscreen (QT_QPA_PLATFORM=offscreen is set by ctest); the build's test
// discovery runs the program without ctest's environment, so offscreen is the default here.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test reaches a server outside the machine, also when a test program is run by hand.
    for (const char *server : {"VARNOLT_DISTRIBUTOR_URL", "VARNOLT_MAKER_URL"}) {
        if (qEnvironmentVariableIsEmpty(server))
            qputenv(server, "http://127.0.0.1:9");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new varnolt::test::QuitFlagReset);
    return RUN_ALL_TESTS();
}
