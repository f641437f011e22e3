#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace varnolt {

// One keyword list ("Comic Favorites" or "Comic Exclusions"): its file and its in-memory
// keywords, kept in step. Every user of the list (the selection passes, the favorites
// manager, the quick commands, the import, the export and the delete confirmation) works on
// the one store, so none of them can act on a stale copy.
//
// Every change rewrites the whole file atomically first and changes the keywords in memory
// only when the file was written, so a failed write leaves both as they were. changed()
// follows every change of the keywords, whoever made it.
class KeywordStore : public QObject
{
    Q_OBJECT

public:
    explicit KeywordStore(QString path, QObject *parent = nullptr);

    const QString &path() const { return m_path; }
    bool fileExists() const;

    // The keywords in the program's list order (ignoring case, then exactly), repeats kept.
    const QStringList &keywords() const { return m_sorted; }
    // The keywords in the order of the file's lines.
    const QStringList &fileOrder() const { return m_lines; }

    // Reads the file. A missing file leaves the keywords as they are and is no failure; a
    // file that cannot be read leaves them as they are and returns false with *error set.
    bool load(QString *error = nullptr);

    // Appends keyword after the file's last line. Refuses (false, *error empty) a text that
    // cannot be a keyword (KeywordFile::isKeyword); a repeat is added again.
    bool add(const QString &keyword, QString *error = nullptr);
    // Removes one keyword equal to oldKeyword (none when it is not in the list) and writes
    // the remaining keywords in list order with newKeyword as the last line. Refuses a
    // newKeyword that cannot be a keyword, as add() does.
    bool replace(const QString &oldKeyword, const QString &newKeyword, QString *error = nullptr);
    // Removes one keyword equal to keyword and writes the rest in list order. Returns false,
    // *error empty, when there is no such keyword.
    bool remove(const QString &keyword, QString *error = nullptr);
    // Makes keywords the whole list, in that order in the file; texts that cannot be
    // keywords are dropped.
    bool setKeywords(const QStringList &keywords, QString *error = nullptr);

Q_SIGNALS:
    void changed();

private:
    // Writes lines as the new file and, once written, takes them as the keywords.
    bool commit(QStringList lines, QString *error);
    void take(QStringList lines);

    QString m_path;
    QStringList m_lines;
    QStringList m_sorted;
};

} // namespace varnolt
