#pragma once

#include <QString>

#include <sys/types.h>

#include <gtest/gtest.h>

namespace varnolt::test {

// A file system that stops answering, for real: a folder mirrored by bindfs (a FUSE file
// system) in a mount namespace of its own, so nothing outside the test meets it. stop() stops
// the daemon, as a hung daemon or a lost network share stops answering: whatever then asks that
// file system about a file on it (a stat, an open) waits until resume(). The mirror caches
// nothing, so every such question reaches the daemon. Runs until the destructor, which lets the
// daemon go on and ends it.
class FuseMirror
{
public:
    // Mirrors source, an existing folder, at mirror, an existing empty folder (in the
    // namespace only).
    FuseMirror(const QString &source, const QString &mirror);
    ~FuseMirror();

    FuseMirror(const FuseMirror &) = delete;
    FuseMirror &operator=(const FuseMirror &) = delete;

    // Why no mirror can be had here (no /dev/fuse, no bindfs, no right to mount: the test then
    // skips); empty when it can.
    QString unavailable() const { return m_unavailable; }
    // Whether the mirror is mounted and its daemon answers.
    ::testing::AssertionResult ready() const;

    // A file in the mirror as any process of the test's reaches it (through the namespace's
    // root, open to a process with no more rights than a user's program has).
    QString path(const QString &name) const;

    bool stop() const;
    bool resume() const;

private:
    QString m_mirror;
    QString m_unavailable;
    QString m_error;
    int m_release[2] = {-1, -1};
    pid_t m_pid = -1;    // the process whose namespace holds the mount
    pid_t m_daemon = -1; // bindfs
};

} // namespace varnolt::test
