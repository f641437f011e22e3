#include "core/platform/RegularFile.h"
#include "core/platform/TextFile.h"

#include "support/AddressSpace.h"
#include "support/OddFiles.h"
#include "support/TempHome.h"

#include <QDir>
#include <QStringList>

#include <cstdio>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnolt;
using test::TempHome;

namespace {

constexpr qint64 MiB = 1024 * 1024;

class ReadUnderMemoryLimit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (test::AddressSanitizer)
            GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under an address-space limit";
        // Each child starts the test program afresh. A child forked from a process that has
        // run other tests inherits what they left: the malloc arena of a thread that has ended
        // keeps tens of MiB of address space reserved, and an allocation the limit refuses
        // elsewhere is served from there.
        m_style = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        mapped = test::statusBytes(QStringLiteral("self"), "VmSize");
        ASSERT_GT(mapped, 0);
    }

    void TearDown() override
    {
        if (!m_style.empty())
            GTEST_FLAG_SET(death_test_style, m_style);
    }

    // In the child of a death test: a little more room than the process maps already, as a
    // container or `ulimit -v` leaves it.
    void limit() const { CHILD_CHECK(test::limitAddressSpace(mapped + 12 * MiB)); }
    // The child's own home goes with it: its destructor never runs.
    [[noreturn]] void passChild() const
    {
        QDir(home.root()).removeRecursively();
        ::_exit(0);
    }

    TempHome home;
    qint64 mapped = 0;

private:
    std::string m_style;
};

// Small files read as ever, whatever their readers' caps: each read takes room for the file,
// not for the cap (64 MiB for text such as the remembered selections, 16 MiB for a keyword
// file).
void readSmallFiles(const QString &remembered, const QString &keywords)
{
    QStringList lines;
    QString error;
    CHILD_CHECK(TextFile::readLines(remembered, &lines, &error));
    CHILD_CHECK(lines.size() == 2);
    int seen = 0;
    CHILD_CHECK(TextFile::forEachLine(remembered, [&](QStringView) { ++seen; }, &error));
    CHILD_CHECK(seen == 2);
    QByteArray bytes;
    CHILD_CHECK(RegularFile::read(keywords, 16 * MiB, &bytes) == RegularFile::Status::Ok);
    CHILD_CHECK(bytes == "batman\nhellboy\n");
}

TEST_F(ReadUnderMemoryLimit, SmallFilesTakeRoomForTheirSizeNotForTheCap)
{
    const QString remembered = home.write(QStringLiteral("Remembered Selections"),
                                          "Batman #663\nHellboy Weird Tales #8\n"); // 35 bytes
    const QString keywords = home.write(QStringLiteral("Comic Favorites"), "batman\nhellboy\n");
    EXPECT_EXIT(
        {
            limit();
            readSmallFiles(remembered, keywords);
            passChild();
        },
        ::testing::ExitedWithCode(0), "");
}

// A file larger than the memory left fails like any unreadable file, with a sentence naming
// it, and leaves the reader's output alone; no std::bad_alloc leaves a reader.
void readTooLargeForMemory(const QString &big)
{
    QStringList lines{QStringLiteral("untouched")};
    QString error;
    CHILD_CHECK(!TextFile::readLines(big, &lines, &error));
    CHILD_CHECK(error.contains(QStringLiteral("\u201Cbig\u201D")));
    CHILD_CHECK(error.contains(QStringLiteral("not enough memory")));
    CHILD_CHECK(lines == QStringList{QStringLiteral("untouched")});
    QByteArray bytes;
    CHILD_CHECK(RegularFile::read(big, TextFile::MaxBytes, &bytes, &error)
                == RegularFile::Status::Unreadable);
    CHILD_CHECK(error.contains(QStringLiteral("not enough memory")));
}

TEST_F(ReadUnderMemoryLimit, AFileLargerThanTheMemoryLeftIsAFailedRead)
{
    const QString big = home.root() + QStringLiteral("/big");
    ASSERT_TRUE(test::makeSparseFile(big, 40 * MiB)); // under the text cap, over what is left
    EXPECT_EXIT(
        {
            limit();
            readTooLargeForMemory(big);
            passChild();
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
