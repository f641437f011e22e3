#include "support/QuitFlagReset.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// Core tests run with an event loop available (timers, network) but no widgets.
int main(int argc, char **argv)
{
    // No test reaches a server outside the machine, also when a test program is run by hand.
    for (const char *server : {"VARNOLT_DISTRIBUTOR_URL", "VARNOLT_MAKER_URL"}) {
        if (qEnvironmentVariableIsEmpty(server))
            qputenv(server, "http://127.0.0.1:9");
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new varnolt::test::QuitFlagReset);
    return RUN_ALL_TESTS();
}
