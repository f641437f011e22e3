#include "core/platform/HeapPages.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <unistd.h>

using namespace varnolt;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizerHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SanitizerHeap = true;
#else
constexpr bool SanitizerHeap = false;
#endif
#else
constexpr bool SanitizerHeap = false;
#endif

// The VmFlags line of the mapping that holds address, from /proc/self/smaps.
QString mappingFlags(const void *address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    // Read whole: the file reports a size of 0, so it is read to its end, not line by line.
    const QList<QByteArray> lines = smaps.readAll().split('\n');
    for (const QByteArray &bytes : lines) {
        const QString line = QString::fromLatin1(bytes).trimmed();
        const qsizetype dash = line.indexOf(u'-');
        const qsizetype blank = line.indexOf(u' ');
        if (dash > 0 && blank > dash && !line.first(blank).contains(u':')) { // "start-end perms ..."
            bool ok1 = false;
            bool ok2 = false;
            const auto start = line.first(dash).toULongLong(&ok1, 16);
            const auto end = line.sliced(dash + 1, blank - dash - 1).toULongLong(&ok2, 16);
            inside = ok1 && ok2 && at >= start && at < end;
        } else if (inside && line.startsWith(u"VmFlags:")) {
            return line;
        }
    }
    return {};
}

// The heap grows once, by the step, and that range is asked for on huge pages; allocations up
// to the step are then served without growing the heap again, and freeing them keeps the room.
TEST(HeapPages, TheHeapGrowsAheadOnHugePagesAndKeepsTheRoom)
{
    constexpr std::size_t Step = std::size_t(16) * 1024 * 1024;
    const HeapPages::Advised advised = HeapPages::growAhead(Step);
    if (SanitizerHeap) {
        EXPECT_EQ(advised.size, 0u); // the sanitizer's allocator is left alone
        return;
    }
    if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    ASSERT_NE(advised.begin, nullptr);
    EXPECT_GE(advised.size, Step - 2 * 2 * 1024 * 1024); // whole huge pages of the step
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(advised.begin) % (2 * 1024 * 1024), 0u);
    const QString flags = mappingFlags(advised.begin);
    EXPECT_TRUE(flags.split(u' ').contains(QStringLiteral("hg"))) << flags.toStdString();

    const void *const heapEnd = sbrk(0);
    constexpr std::size_t Block = 100 * 1024; // below what the library maps on its own
    std::vector<void *> blocks;
    bool servedFromAdvised = false;
    const auto begin = reinterpret_cast<std::uintptr_t>(advised.begin);
    for (std::size_t taken = 0; taken + Block < advised.size; taken += Block) {
        void *const block = std::malloc(Block);
        ASSERT_NE(block, nullptr);
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        servedFromAdvised |= at >= begin && at < begin + advised.size;
        blocks.push_back(block);
    }
    EXPECT_TRUE(servedFromAdvised);
    EXPECT_EQ(sbrk(0), heapEnd) << "the heap grew again";
    for (void *block : blocks)
        std::free(block);
    EXPECT_EQ(sbrk(0), heapEnd) << "the room was handed back";
}

} // namespace
