#include "core/platform/LockHolderSearch.h"

#include <QByteArray>

#include <gtest/gtest.h>

using namespace varnolt;

namespace {

using Leads = LockHolderSearch::Leads;

// The lock file on mount 29, inode 5678.
const LockHolderSearch::LockFile Local{29, 0xfe00, 5678, false};
const LockHolderSearch::LockFile OnNfs{29, 0x2b, 5678, true};
const LockHolderSearch::LockFile NoProc{std::nullopt, 0xfe00, 5678, false};

const char Flock[] = "lock:\t1: FLOCK  ADVISORY  WRITE 1234 fe:00:5678 0 EOF\n";

struct EntryCase
{
    const char *name;
    QByteArray fdinfo; // a descriptor's entry in /proc/<pid>/fdinfo
    LockHolderSearch::LockFile file;
    Leads leads;
    bool holds;
};

class FdinfoEntry : public ::testing::TestWithParam<EntryCase>
{
};

// A descriptor is the lock file's only when its entry names the lock file's mount and inode;
// without an inode (kernels before 5.14), only following it tells, and only on the lock file's
// own mount. It holds the lock only with an flock: another program's read lock of another kind
// is no copy of Varnolt, except on NFS, which lists every flock as a lock of another kind.
TEST_P(FdinfoEntry, SaysWhereItLeadsAndWhatItHolds)
{
    const EntryCase c = GetParam();
    const LockHolderSearch::Entry entry = LockHolderSearch::readEntry(c.fdinfo, c.file);
    EXPECT_EQ(int(entry.leads), int(c.leads));
    EXPECT_EQ(entry.holds, c.holds);
}

QByteArray fdinfo(const char *mount, const char *inode, const QByteArray &locks = Flock)
{
    QByteArray text = "pos:\t0\nflags:\t0100002\n";
    if (mount)
        text += QByteArray("mnt_id:\t") + mount + '\n';
    if (inode)
        text += QByteArray("ino:\t") + inode + '\n';
    return text + locks;
}

INSTANTIATE_TEST_SUITE_P(
    , FdinfoEntry,
    ::testing::Values(
        EntryCase{"TheLockFileHoldingItsFlock", fdinfo("29", "5678"), Local, Leads::ToTheFile, true},
        EntryCase{"TheLockFileHoldingNothing", fdinfo("29", "5678", {}), Local, Leads::ToTheFile, false},
        EntryCase{"APosixReadLock", fdinfo("29", "5678", "lock:\t1: POSIX  ADVISORY  READ 99 fe:00:5678 0 EOF\n"),
                  Local, Leads::ToTheFile, false},
        EntryCase{"AnOfdReadLock", fdinfo("29", "5678", "lock:\t1: OFDLCK ADVISORY  READ -1 fe:00:5678 0 EOF\n"),
                  Local, Leads::ToTheFile, false},
        EntryCase{"ALease", fdinfo("29", "5678", "lock:\t1: LEASE  ACTIVE    READ 99 fe:00:5678 0 EOF\n"),
                  Local, Leads::ToTheFile, false},
        EntryCase{"AnotherKindBesideTheFlock",
                  fdinfo("29", "5678", QByteArray("lock:\t1: POSIX  ADVISORY  READ 99 fe:00:5678 0 EOF\n") + Flock),
                  Local, Leads::ToTheFile, true},
        EntryCase{"AFlockOnNfsListedAsPosix", fdinfo("29", "5678", "lock:\t1: POSIX  ADVISORY  WRITE 99 00:2b:5678 0 EOF\n"),
                  OnNfs, Leads::ToTheFile, true},
        EntryCase{"TheSameInodeOnAnotherMount", fdinfo("31", "5678"), Local, Leads::Elsewhere, true},
        EntryCase{"AnotherInodeOnTheSameMount", fdinfo("29", "5679"), Local, Leads::Elsewhere, true},
        EntryCase{"NoInodeOnTheSameMount", fdinfo("29", nullptr), Local, Leads::Unknown, true},
        EntryCase{"NoInodeOnAnotherMount", fdinfo("31", nullptr), Local, Leads::Elsewhere, true},
        EntryCase{"NoMount", fdinfo(nullptr, "5678"), Local, Leads::Elsewhere, true},
        EntryCase{"TheLockFilesMountUnknown", fdinfo("29", "5678"), NoProc, Leads::Elsewhere, true},
        EntryCase{"NothingReadable", QByteArray(), Local, Leads::Elsewhere, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
