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
//
// A file that is there but could not be read is never rewritten: until a later load() reads
// it, every change is refused with a message naming it, so keywords the program could not see
// are not replaced by the few it has. Changes are also refused past the bounds of KeywordFile
// (keyword length, number of keywords), so the file always reads back.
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
    // file that cannot be read or holds no text leaves them as they are and returns false with
    // *error set, and the store refuses every change until a load reads it.
    bool load(QString *error = nullptr);
    // The last load found the file but could not read it.
    bool unreadable() const { return m_unreadable; }

    // Appends keyword after the file's last line. Refuses (false, *error empty) a text that
    // cannot be a keyword (KeywordFile::isKeyword); a repeat is added again. A keyword past
    // the bounds is refused with *error set.
    bool add(const QString &keyword, QString *error = nullptr);
    // Removes one keyword equal to oldKeyword (none when it is not in the list) and writes
    // the remaining keywords in list order with newKeyword as the last line. Refuses a
    // newKeyword that cannot be a keyword, as add() does.
    bool replace(const QString &oldKeyword, const QString &newKeyword, QString *error = nullptr);
    // Removes one keyword equal to keyword and writes the rest in list order. Returns false,
    // *error empty, when there is no such keyword.
    bool remove(const QString &keyword, QString *error = nullptr);
    // Makes keywords the whole list, in that order in the file; texts that cannot be
    // keywords are dropped. Refused, with *error set, when the list is past the bounds.
    bool setKeywords(const QStringList &keywords, QString *error = nullptr);

Q_SIGNALS:
    void changed();

private:
    // Whether the file may be rewritten: it was read, or is read now.
    bool writable(QString *error);
    // Whether a list of count keywords with keyword in it stays within the bounds.
    bool withinBounds(qsizetype count, const QString &keyword, QString *error) const;
    // Writes lines as the new file and, once written, takes them as the keywords.
    bool commit(QStringList lines, QString *error);
    void take(QStringList lines);

    QString m_path;
    QStringList m_lines;
    QStringList m_sorted;
    bool m_unreadable = false;
};

} // namespace varnolt
