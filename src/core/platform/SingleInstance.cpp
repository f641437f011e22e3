#include "core/platform/SingleInstance.h"

#include "core/platform/AppPaths.h"

#include <QDir>
#include <QLockFile>

namespace varnolt {

const QString SingleInstance::AlreadyRunning = QStringLiteral("Varnolt is already running.");
const QString SingleInstance::AlreadyRunningMessage = QStringLiteral(
    "Only one copy can run at a time, so that neither copy writes over what the other saves; "
    "use the window that is open already. This copy quits now.");

QString SingleInstance::lockPath(const AppPaths &paths)
{
    return paths.dataFolder() + QStringLiteral("/Varnolt.lock");
}

SingleInstance::SingleInstance(const AppPaths &paths)
{
    QDir().mkpath(paths.dataFolder());
    m_lock = std::make_unique<QLockFile>(lockPath(paths));
    // Only a lock whose process is gone is stale; a copy that runs for weeks keeps its lock.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::acquire()
{
    if (m_lock->tryLock(0))
        return Result::Acquired;
    return m_lock->error() == QLockFile::LockFailedError ? Result::HeldByAnother
                                                         : Result::Unavailable;
}

} // namespace varnolt
