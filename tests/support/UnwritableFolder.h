#pragma once

#include "support/SystemView.h"

#include <QFile>
#include <QProcess>
#include <QString>

#include <unistd.h>

namespace varnolt::test {

// Makes a folder unwritable for as long as it lives: by its mode, and for root (whom modes do
// not stop) by the immutable attribute. holds() tells whether it worked on this machine.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString &path)
        : m_path(path)
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (::geteuid() == 0)
            m_immutable = chattr(QStringLiteral("+i"), path);
    }
    ~UnwritableFolder()
    {
        if (m_immutable)
            chattr(QStringLiteral("-i"), m_path);
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
    }
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

    bool holds() const
    {
        QFile probe(m_path + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            return false;
        }
        return true;
    }

private:
    static bool chattr(const QString &change, const QString &path)
    {
        QProcess process;
        process.start(QStringLiteral("chattr"), {change, path});
        return process.waitForFinished(SystemViewBoundMs) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

    QString m_path;
    bool m_immutable = false;
};

} // namespace varnolt::test
