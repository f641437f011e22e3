#pragma once

#include "support/SystemView.h"

#include <QTest>

#include <gtest/gtest.h>

// Every wait that decides a test has the one bound of SystemView.h: a test that would pass never
// meets it on a busy machine, and only one that fails waits it out. Pass it to Qt's own waits
// (qWaitForWindowExposed, qWaitFor), whose bound is 5 seconds unless told.
#define VARNOLT_WAIT_TIMEOUT_MS (varnolt::test::SystemViewBoundMs)

// Polls the event loop until cond holds (QtTest's QTRY_* macros report to QtTest, not to
// GoogleTest, so these are the ones to use here).
#define ASSERT_EVENTUALLY(cond)                                                                \
    ASSERT_TRUE(QTest::qWaitFor([&]() -> bool { return bool(cond); }, VARNOLT_WAIT_TIMEOUT_MS)) \
        << "never became true: " #cond
#define EXPECT_EVENTUALLY(cond)                                                                \
    EXPECT_TRUE(QTest::qWaitFor([&]() -> bool { return bool(cond); }, VARNOLT_WAIT_TIMEOUT_MS)) \
        << "never became true: " #cond
