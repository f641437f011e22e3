#pragma once

#include <QtGlobal>

#include <gtest/gtest.h>

namespace varnolt::test {

// Counts the critical messages logged while it lives, and keeps them out of the test output.
class CriticalLog
{
public:
    CriticalLog() : m_previous(qInstallMessageHandler(&CriticalLog::handle)) { s_count = 0; }
    ~CriticalLog() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type == QtCriticalMsg)
            ++s_count;
    }
    static inline int s_count = 0;
    QtMessageHandler m_previous;
};

} // namespace varnolt::test

// A broken contract: a debug build stops at the check; a release build logs one critical
// message and goes on without the operation's effect.
#ifdef QT_NO_DEBUG
#define EXPECT_CONTRACT_BROKEN(statement)                                                      \
    do {                                                                                       \
        const ::varnolt::test::CriticalLog log_;                                              \
        statement;                                                                             \
        EXPECT_EQ(log_.count(), 1) << #statement;                                              \
    } while (false)
#else
#define EXPECT_CONTRACT_BROKEN(statement) EXPECT_DEATH(statement, "condition failed")
#endif
