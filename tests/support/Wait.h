#pragma once

#include <QTest>

#include <gtest/gtest.h>

// Polls the event loop until cond holds (QtTest's QTRY_* macros report to QtTest, not to
// GoogleTest, so these are the ones to use here).
#define VARNOLT_WAIT_TIMEOUT_MS 5000
#define ASSERT_EVENTUALLY(cond)                                                                \
    ASSERT_TRUE(QTest::qWaitFor([&]() -> bool { return bool(cond); }, VARNOLT_WAIT_TIMEOUT_MS)) \
        << "never became true: " #cond
#define EXPECT_EVENTUALLY(cond)                                                                \
    EXPECT_TRUE(QTest::qWaitFor([&]() -> bool { return bool(cond); }, VARNOLT_WAIT_TIMEOUT_MS)) \
        << "never became true: " #cond
