#include "core/common/WorkerThreads.h"

#include "support/RefusedThreads.h"
#include "support/SystemView.h"

#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

using namespace varnolt;
using namespace varnolt::test;

namespace {

using Start = WorkerThreads::Start;

// A task that waits until the test lets it go.
struct Gate
{
    QSemaphore entered;
    QSemaphore open;
    WorkerThreads::Task task()
    {
        return [this] {
            entered.release();
            open.acquire();
        };
    }
};

TEST(WorkerThreads, QueuedTasksRunInOrderOnOneThreadAndTheOwnerWaitsForThem)
{
    std::mutex mutex;
    std::vector<int> order;
    Gate gate;
    {
        WorkerThreads workers(QStringLiteral("test workers"), 1);
        ASSERT_EQ(workers.start(gate.task()), Start::Started);
        ASSERT_TRUE(gate.entered.tryAcquire(1, test::SystemViewBoundMs));
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(workers.start([&, i] {
                          const std::lock_guard lock(mutex);
                          order.push_back(i);
                      }),
                      Start::Started);
        }
        EXPECT_EQ(workers.tryStart([] {}), Start::AllBusy) << "its one thread is taken";
        EXPECT_EQ(workers.activeThreadCount(), 1);
        EXPECT_FALSE(workers.waitForDone(50));
        gate.open.release();
        // The destructor waits for the five queued tasks.
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// The system refuses new threads (its thread limit reached): the caller is told, the task
// is neither run nor kept, and waiting never hangs on a thread that was never made.
TEST(WorkerThreads, AThreadTheSystemWillNotMakeIsReportedNotLeftWaiting)
{
    WorkerThreads workers(QStringLiteral("test workers"), 2);
    std::atomic<int> runs{0};
    {
        RefusedThreads refused;
        EXPECT_EQ(workers.tryStart([&] { ++runs; }), Start::NoThread);
        EXPECT_EQ(workers.start([&] { ++runs; }), Start::NoThread);
        EXPECT_GE(RefusedThreads::refusals(), 2);
        EXPECT_EQ(workers.activeThreadCount(), 0);
        EXPECT_TRUE(workers.waitForDone(test::SystemViewBoundMs));
    }
    EXPECT_EQ(runs.load(), 0);

    // Once threads can be made again the same workers carry on.
    EXPECT_EQ(workers.tryStart([&] { ++runs; }), Start::Started);
    EXPECT_TRUE(workers.waitForDone(test::SystemViewBoundMs));
    EXPECT_EQ(runs.load(), 1);
}

// With one worker running, start() puts a task it cannot make a second thread for behind
// the running one, which takes it before it ends.
TEST(WorkerThreads, ATaskWithoutAThreadOfItsOwnWaitsForTheRunningWorker)
{
    WorkerThreads workers(QStringLiteral("test workers"), 2);
    Gate gate;
    ASSERT_EQ(workers.start(gate.task()), Start::Started);
    ASSERT_TRUE(gate.entered.tryAcquire(1, test::SystemViewBoundMs));
    std::atomic<bool> ran{false};
    {
        RefusedThreads refused;
        EXPECT_EQ(workers.start([&] { ran = true; }), Start::Started);
        EXPECT_EQ(workers.tryStart([] {}), Start::NoThread);
    }
    EXPECT_FALSE(ran.load());
    gate.open.release();
    EXPECT_TRUE(workers.waitForDone(test::SystemViewBoundMs));
    EXPECT_TRUE(ran.load());
}

// What the owner's wait gives: every worker has ended its task and been joined, none is left
// running or unjoined. The system may list a joined thread a moment longer (the join returns
// when the kernel clears the thread's id, early in its exit), so the test waits, bounded, for
// the list to drop it. Each thread is listed by its name from the moment it is started.
TEST(WorkerThreads, NoThreadOfTheOwnerIsLeftOnceItIsGone)
{
    Gate first, second;
    std::atomic<int> ended{0};
    {
        WorkerThreads workers(QStringLiteral("joined workers"), 2);
        for (Gate *gate : {&first, &second}) {
            ASSERT_EQ(workers.start([gate, &ended] {
                          gate->task()();
                          ++ended;
                      }),
                      Start::Started);
        }
        EXPECT_EQ(threadsNamed("joined workers"), 2);
        ASSERT_TRUE(first.entered.tryAcquire(1, test::SystemViewBoundMs));
        ASSERT_TRUE(second.entered.tryAcquire(1, test::SystemViewBoundMs));
        first.open.release();
        second.open.release();
    }
    EXPECT_EQ(ended.load(), 2) << "the owner was gone before its tasks ended";
    EXPECT_EQ(awaitView([] { return threadsNamed("joined workers"); }, 0), 0);

    // waitForDone() joins them as well.
    WorkerThreads workers(QStringLiteral("reaped workers"), 1);
    ASSERT_EQ(workers.start([] {}), Start::Started);
    ASSERT_TRUE(workers.waitForDone(test::SystemViewBoundMs));
    EXPECT_EQ(workers.activeThreadCount(), 0);
    EXPECT_EQ(awaitView([] { return threadsNamed("reaped workers"); }, 0), 0);
}

// The system keeps 15 bytes of a thread's name: a longer name keeps as much as fits without
// parting a character.
TEST(WorkerThreads, ALongNameIsListedCutBetweenCharacters)
{
    Gate gate;
    WorkerThreads workers(QStringLiteral("abcdefghijkl\u20ACx"), 1);
    ASSERT_EQ(workers.start(gate.task()), Start::Started);
    ASSERT_TRUE(gate.entered.tryAcquire(1, test::SystemViewBoundMs));
    EXPECT_EQ(threadsNamed("abcdefghijkl\u20AC"), 1) << "not listed by the first 15 bytes of its name";
    gate.open.release();
}

} // namespace
