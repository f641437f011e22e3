#include "support/TinyTmpfs.h"

#include "support/SystemView.h"

#include <QByteArray>
#include <QFile>
#include <QThreadPool>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnolt::test {

int runOnTinyTmpfs(const QString &folder, const std::function<int()> &body)
{
    const QByteArray where = QFile::encodeName(folder);
    // The child has only the thread that forks: Qt's pool lets its threads end first, so the
    // child's Qt (a painting window's, say) never hands work to a thread it does not have.
    QThreadPool::globalInstance()->waitForDone();
    const pid_t child = fork();
    if (child < 0)
        return CannotMount;
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0
            || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
            _exit(CannotMount);
        _exit(body());
    }
    int status = 0;
    if (!awaitExit(child, &status) || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void fillDisk(const QString &folder)
{
    const int filler = ::open(QFile::encodeName(folder + QStringLiteral("/filler")).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
    const QByteArray block(4096, 'f');
    while (filler >= 0 && ::write(filler, block.constData(), size_t(block.size())) > 0) {
    }
    if (filler >= 0)
        ::close(filler);
}

} // namespace varnolt::test
