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

} // namespace varnolt::test
