#include "support/SystemView.h"

#include <QDir>
#include <QFile>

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

} // namespace varnolt::test
