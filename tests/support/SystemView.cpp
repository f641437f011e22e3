#include "support/SystemView.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/wait.h>

namespace varnolt::test {

int threadsNamed(const QByteArray &name)
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly))
            continue; // ended since the list was read
        QByteArray listed = comm.readAll();
        if (listed.endsWith('\n'))
            listed.chop(1);
        count += listed == name ? 1 : 0;
    }
    return count;
}

char processState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // "1234 (name) S ...": the name may hold blanks and parentheses, the state follows its end.
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : 0;
}

bool awaitExit(pid_t pid, int *status)
{
    int code = 0;
    pid_t ended = 0;
    const bool inTime = awaitView([&] {
        ended = ::waitpid(pid, &code, WNOHANG);
        return ended != 0;
    });
    if (!inTime) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &code, 0);
    }
    if (status)
        *status = code;
    return inTime && ended == pid;
}

} // namespace varnolt::test
