/*
 * Reads and writes the "Email List" file. read() fetches at most MaxBytes of a regular file, turns
 * each failure into Unreadable with a sentence for the user, and passes the bytes to parse().
 * parse() rejects oversize or NUL-holding data before it splits the lines. write() hands the
 * replacement to AtomicFile.
 */
#include "core/mail/EmailListFile.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"
#include "core/platform/TextFile.h"


namespace varnolt::EmailListFile {

namespace {

QString notAList(const QString &reason)
{
    // The reason carries its own full stop, e.g. "… is not a text file. It was left as it is."
    return QStringLiteral("The saved address list \u201CEmail List\u201D %1 It was left as it is.")
        .arg(reason);
}

} // namespace

bool parse(QByteArrayView bytes, QStringList *lines, QString *error)
{
    // Checked again here because parse() may be given any bytes, not only those that read()
    // capped.
    if (bytes.size() > MaxBytes) {
        if (error)
            *error = notAList(QStringLiteral("is too large to be an address list."));
        return false;
    }
    if (bytes.contains('\0')) {
        if (error)
            *error = notAList(QStringLiteral("is not a text file."));
        return false;
    }
    *lines = TextFile::splitLines(bytes.toByteArray());
    return true;
}

ReadStatus read(const QString &path, QStringList *lines, QString *error)
{
    QByteArray bytes;
    QString why;
    switch (RegularFile::read(path, MaxBytes, &bytes, &why)) {
    case RegularFile::Status::Ok:
        break;
    case RegularFile::Status::Missing:
        // A Missing status counts as no file only when nothing holds the path; otherwise the read
        // ends as Unreadable.
        if (!RegularFile::taken(path))
            return ReadStatus::Missing;
        // A link to nothing is not an empty list: it is left for the person to mend.
        if (error)
            *error = notAList(QStringLiteral("could not be read (not a file)."));
        return ReadStatus::Unreadable;
    case RegularFile::Status::TooLarge:
        if (error)
            *error = notAList(QStringLiteral("is too large to be an address list."));
        return ReadStatus::Unreadable;
    case RegularFile::Status::NotRegular:
        if (error)
            *error = notAList(QStringLiteral("could not be read (not a file)."));
        return ReadStatus::Unreadable;
    case RegularFile::Status::Unreadable:
        if (error)
            *error = notAList(QStringLiteral("could not be read. %1").arg(why));
        return ReadStatus::Unreadable;
    }
    return parse(bytes, lines, error) ? ReadStatus::Read : ReadStatus::Unreadable;
}

bool write(const QString &path, const QStringList &lines, QString *error)
{
    return AtomicFile::writeLines(path, lines, error);
}

} // namespace varnolt::EmailListFile
