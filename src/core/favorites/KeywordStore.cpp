#include "core/favorites/KeywordStore.h"

#include "core/common/TextOrder.h"
#include "core/favorites/KeywordFile.h"
#include "core/platform/AtomicFile.h"

#include <QFileInfo>

namespace varnolt {

KeywordStore::KeywordStore(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

bool KeywordStore::fileExists() const
{
    return QFileInfo(m_path).isFile();
}

bool KeywordStore::load(QString *error)
{
    if (!QFileInfo::exists(m_path))
        return true;
    QByteArray bytes;
    if (!KeywordFile::readBytes(m_path, &bytes, error))
        return false;
    QStringList lines = KeywordFile::parse(bytes);
    if (lines != m_lines)
        take(std::move(lines));
    return true;
}

bool KeywordStore::add(const QString &keyword, QString *error)
{
    if (!KeywordFile::isKeyword(keyword)) {
        if (error)
            error->clear();
        return false;
    }
    QStringList lines = m_lines;
    lines.append(keyword);
    return commit(std::move(lines), error);
}

bool KeywordStore::replace(const QString &oldKeyword, const QString &newKeyword, QString *error)
{
    if (!KeywordFile::isKeyword(newKeyword)) {
        if (error)
            error->clear();
        return false;
    }
    QStringList lines = m_sorted;
    lines.removeOne(oldKeyword);
    lines.append(newKeyword);
    return commit(std::move(lines), error);
}

bool KeywordStore::remove(const QString &keyword, QString *error)
{
    QStringList lines = m_sorted;
    if (!lines.removeOne(keyword)) {
        if (error)
            error->clear();
        return false;
    }
    return commit(std::move(lines), error);
}

bool KeywordStore::setKeywords(const QStringList &keywords, QString *error)
{
    QStringList lines;
    for (const QString &keyword : keywords) {
        if (KeywordFile::isKeyword(keyword))
            lines.append(keyword);
    }
    return commit(std::move(lines), error);
}

bool KeywordStore::commit(QStringList lines, QString *error)
{
    if (!AtomicFile::writeBytes(m_path, KeywordFile::serialize(lines), error))
        return false;
    take(std::move(lines));
    return true;
}

void KeywordStore::take(QStringList lines)
{
    m_lines = std::move(lines);
    m_sorted = m_lines;
    TextOrder::sort(m_sorted);
    Q_EMIT changed();
}

} // namespace varnolt
