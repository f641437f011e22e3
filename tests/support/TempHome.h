#pragma once

#include "core/platform/AppPaths.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace varnolt::test {

// A throw-away home: configuration and data roots in a temporary folder, with helpers to
// put files where the program looks for them.
class TempHome
{
public:
    TempHome();

    QString root() const { return m_dir.path(); }
    AppPaths paths() const;

    // Writes bytes to a path below the root, creating the folders on the way; returns the
    // full path.
    QString write(const QString &relativeOrAbsolute, const QByteArray &bytes) const;
    QByteArray read(const QString &path) const;

private:
    QTemporaryDir m_dir;
};

// Full path of a fixture below tests/data.
QString dataFile(const QString &relative);
QByteArray readDataFile(const QString &relative);

} // namespace varnolt::test
