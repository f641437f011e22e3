#pragma once

namespace varnolt::test::FailingSyscalls {

// The system calls a file save makes, as the fault injection counts them. A test program that
// uses this module replaces the C library's write, fsync, fdatasync, close, rename (and its
// -at forms, and linkat), the creating opens and pathconf with wrappers that pass every call
// through unless armed, so Qt's own file code is what fails.
enum class Call { Create, Write, Sync, Close, Rename, Count };

// From now on, the nth call (1-based) of that kind fails with errnoValue and every call is
// counted; calls of other kinds pass.
void failAt(Call call, int nth, int errnoValue);
// After the armed fault was hit, every later call of this kind fails with errnoValue too: a
// disk that is full, or gone, from that moment on. Cleared by the next failAt().
void thenFailEvery(Call call, int errnoValue);
// The nth call of that kind ends the process at once with _exit(status), as a kill would:
// for a child process of a test.
void exitAt(Call call, int nth, int status);
// Counts calls from now on without failing any.
void countOnly();
// While on, every open that asks for a file without a name (O_TMPFILE) fails with EOPNOTSUPP,
// as on FUSE, vfat and some NFS, uncounted and whatever else is armed.
void refuseUnnamedFiles(bool refuse);
// While not 0, pathconf and fpathconf report this limit on a name (-1: they cannot tell), as
// a folder on another file system would: vfat counts 255 UTF-16 units and reports 1530 bytes,
// eCryptfs 143.
void reportNameMax(long limit);
// Stops counting and failing.
void disarm();
// Calls of that kind since the last failAt() or countOnly().
int calls(Call call);
// Whether the armed fault was hit.
bool hit();

const char *name(Call call);

} // namespace varnolt::test::FailingSyscalls
