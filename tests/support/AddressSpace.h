#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

// For tests that run code under an address-space limit (RLIMIT_AS, `ulimit -v`), as a
// container or a careful administrator sets one.
namespace varnolt::test {

// AddressSanitizer reserves terabytes of address space for its shadow memory, so nothing runs
// under such a limit in the checked build (clang's): those tests skip themselves there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressSanitizer = true;
#else
inline constexpr bool AddressSanitizer = false;
#endif
#else
inline constexpr bool AddressSanitizer = false;
#endif

// A field of /proc/<pid>/status given in kB ("VmSize", "VmPeak"), in bytes; 0 when unknown.
inline qint64 statusBytes(const QString &pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// Limits this process's address space to bytes; false when the system refuses.
inline bool limitAddressSpace(qint64 bytes)
{
    const struct rlimit limit = {rlim_t(bytes), rlim_t(bytes)};
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace varnolt::test

// In the child of a death test: a failed check says which and ends the child with 1.
#define CHILD_CHECK(cond)                                                                          \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "failed: %s\n", #cond);                                           \
            ::_exit(1);                                                                            \
        }                                                                                          \
    } while (false)
