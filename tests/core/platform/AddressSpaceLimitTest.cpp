#include "core/platform/AddressSpaceLimit.h"

#include "support/AddressSpace.h"
#include "support/RefusedThreads.h"
#include "support/SystemView.h"

#include <QSemaphore>
#include <QThreadPool>

#include <cstdio>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

constexpr quint64 MiB = 1024 * 1024;
constexpr int NotEnough = 3;

// Each case changes the whole process (its allocator, its threads' stacks, Qt's pool), so it
// runs in a child started afresh, not forked from a process whose pool may have threads.
class AddressSpaceLimitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, m_style); }

private:
    std::string m_style;
};

// Once fitted, Qt's pool paints on with the threads it has: a burst of tasks, more than its
// threads, all run while the system makes no thread at all, as when a large week has taken the
// room. Qt's own pool would ask for a thread, lose the task and leave the painter waiting.
TEST_F(AddressSpaceLimitTest, QtsPoolNeedsNoNewThreadOnceFitted)
{
    EXPECT_EXIT(
        {
            CHILD_CHECK(AddressSpaceLimit::fit(512 * MiB));
            test::RefusedThreads refused;
            QSemaphore done;
            for (int i = 0; i < 16; ++i)
                QThreadPool::globalInstance()->start([&done] { done.release(); });
            CHILD_CHECK(done.tryAcquire(16, test::SystemViewBoundMs));
            CHILD_CHECK(test::RefusedThreads::refusals() == 0);
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A system that makes no thread: not enough memory, said at once rather than a window that
// waits for ever.
TEST_F(AddressSpaceLimitTest, NoThreadsIsNotEnoughMemory)
{
    EXPECT_EXIT(
        {
            test::RefusedThreads refused;
            ::_exit(AddressSpaceLimit::fit(512 * MiB) ? 0 : NotEnough);
        },
        ::testing::ExitedWithCode(NotEnough), "");
}

// Under a real limit: with room for the toolkit and a window left the program starts; with
// less it says there is not enough memory.
TEST_F(AddressSpaceLimitTest, RoomLeftDecidesTheStart)
{
    if (test::AddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under an address-space limit";
    const struct {
        const char *name;
        qint64 room;
        int exitCode;
    } cases[] = {
        {"room for the window", 96 * MiB, 0},
        {"too little room", 12 * MiB, NotEnough},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                const qint64 limit = test::statusBytes(QStringLiteral("self"), "VmSize") + c.room;
                CHILD_CHECK(test::limitAddressSpace(limit));
                CHILD_CHECK(AddressSpaceLimit::current() == quint64(limit));
                ::_exit(AddressSpaceLimit::fit(AddressSpaceLimit::current()) ? 0 : NotEnough);
            },
            ::testing::ExitedWithCode(c.exitCode), "");
    }
}

} // namespace
