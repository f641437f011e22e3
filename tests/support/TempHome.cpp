#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varnolt::test {

TempHome::TempHome() = default;

AppPaths TempHome::paths() const
{
    return AppPaths(root() + QStringLiteral("/config"), root() + QStringLiteral("/data"));
}

QString TempHome::write(const QString &relativeOrAbsolute, const QByteArray &bytes) const
{
    const QString path = QFileInfo(relativeOrAbsolute).isAbsolute()
                             ? relativeOrAbsolute
                             : root() + u'/' + relativeOrAbsolute;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

QByteArray TempHome::read(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString dataFile(const QString &relative)
{
    return QStringLiteral(VARNOLT_TEST_DATA_DIR) + u'/' + relative;
}

QByteArray readDataFile(const QString &relative)
{
    QFile file(dataFile(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace varnolt::test
