/*
 * Keeps one keyword file and its keywords in memory in two orders: m_lines as the file holds them
 * and m_sorted in TextOrder order. load() reads the file and sets m_unreadable when it cannot.
 * Each change method first passes writable() and the KeywordFile bounds, then builds a complete
 * new line list and hands it to commit(). commit() writes the whole file through AtomicFile and
 * only afterwards calls take(), which replaces both lists and emits changed().
 */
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
    QStringList lines;
    // readOwn reports a missing file through this flag rather than by failing.
    bool missing = false;
    QString failure;
    if (!KeywordFile::readOwn(m_path, &lines, &missing, &failure)) {
        // The flag outlives this call: writable() refuses every change until some load() succeeds.
        m_unreadable = true;
        if (error)
            *error = failure + QStringLiteral(" Varnolt leaves it as it is and will not change "
                                              "that list until the file can be read.");
        return false;
    }
    m_unreadable = false;
    // A missing file keeps the keywords already held, and identical lines skip take(), so
    // rereading an unchanged file emits no changed().
    if (!missing && lines != m_lines)
        take(std::move(lines));
    return true;
}

bool KeywordStore::writable(QString *error)
{
    if (!m_unreadable)
        return true;
    // Read again: the file may have been put right since.
    QString failure;
    // A successful reread may itself call take() and emit changed() before the caller's change is
    // built from the new lists.
    if (load(&failure))
        return true;
    if (error)
        *error = QStringLiteral("The keyword list was not changed. ") + failure;
    return false;
}

bool KeywordStore::add(const QString &keyword, QString *error)
{
    if (!KeywordFile::isKeyword(keyword)) {
        if (error)
            error->clear();
        return false;
    }
    // The count includes the keyword about to be appended, repeats too; at MaxKeywords stored,
    // add() is refused.
    if (!writable(error) || !withinBounds(m_lines.size() + 1, keyword, error))
        return false;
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
    // With count 0, only the new keyword's own bounds are checked here, not the list's length.
    if (!writable(error) || !withinBounds(0, newKeyword, error))
        return false;
    // The file is rewritten from the sorted list, so its line order is lost: lines "b", "a" with
    // "b" replaced by "c" become "a", "c".
    QStringList lines = m_sorted;
    // removeOne takes out only the first exact, case-sensitive match.
    lines.removeOne(oldKeyword);
    lines.append(newKeyword);
    return commit(std::move(lines), error);
}

bool KeywordStore::remove(const QString &keyword, QString *error)
{
    if (!writable(error))
        return false;
    QStringList lines = m_sorted;
    if (!lines.removeOne(keyword)) {
        // A cleared error tells "no such keyword" apart from a refused or failed write.
        if (error)
            error->clear();
        return false;
    }
    return commit(std::move(lines), error);
}

bool KeywordStore::setKeywords(const QStringList &keywords, QString *error)
{
    if (!writable(error))
        return false;
    QStringList lines;
    for (const QString &keyword : keywords) {
        if (KeywordFile::isKeyword(keyword))
            lines.append(keyword);
    }
    // boundsRefusal returns an empty text when the whole list fits.
    const QString refused = KeywordFile::boundsRefusal(lines);
    if (!refused.isEmpty()) {
        if (error)
            *error = QStringLiteral("The keyword list was not changed. ") + refused;
        return false;
    }
    return commit(std::move(lines), error);
}

bool KeywordStore::withinBounds(qsizetype count, const QString &keyword, QString *error) const
{
    // A list read from an older file may be past the count already; it can still shrink.
    QString refused = KeywordFile::boundsRefusal({keyword});
    // The keyword's own bounds are checked first, and the count only when the keyword passes;
    // remove() never calls this, so an oversized list can still shrink.
    if (refused.isEmpty() && count > KeywordFile::MaxKeywords)
        refused = QStringLiteral("A keyword list can hold at most %1 keywords.").arg(KeywordFile::MaxKeywords);
    if (refused.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("The keyword was not added. ") + refused;
    return false;
}

bool KeywordStore::commit(QStringList lines, QString *error)
{
    // On a failed write neither list changes and no signal is emitted.
    if (!AtomicFile::writeBytes(m_path, KeywordFile::serialize(lines), error))
        return false;
    take(std::move(lines));
    return true;
}

void KeywordStore::take(QStringList lines)
{
    m_lines = std::move(lines);
    // Both lists always hold the same keywords; m_sorted differs only in order.
    m_sorted = m_lines;
    TextOrder::sort(m_sorted);
    Q_EMIT changed();
}

} // namespace varnolt
