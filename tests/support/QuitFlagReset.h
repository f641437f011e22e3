#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace varnolt::test {

// Every test starts with the application as a fresh program has it. A test that runs the
// quit sequence outside an event loop (as most do) leaves the application's quit flag up:
// QCoreApplication::exit() sets it, and only QCoreApplication::exec() clears it. With it up,
// every later event loop returns at once (a dialog's exec(), QSignalSpy::wait()), so a test
// would fail or pass by what ran before it. One turn of the application's own loop clears it,
// and hands what earlier tests left pending (deferred deletions) to the loop before the test.
class QuitFlagReset : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace varnolt::test
