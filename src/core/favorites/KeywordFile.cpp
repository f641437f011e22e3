/*
 * Reads, checks and writes the plain-text keyword files. readBytes fetches at most MaxBytes of a
 * regular file and turns each RegularFile status into a sentence. refusal then rejects RTF and
 * control characters, and parse keeps each non-blank line. readOwn treats a missing file as an
 * empty list. readChosen reports refusal's own wording.
 */
#include "core/favorites/KeywordFile.h"

#include "core/platform/IsolatedText.h"
#include "core/platform/RegularFile.h"
#include "core/platform/TextCut.h"
#include "core/platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace varnolt::KeywordFile {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Tab, line ends and page breaks occur in text files; every other control character (the
// Latin-1 range 0x80-0x9F included, which is where undecodable bytes land) means the bytes
// are no text.
bool isTextCharacter(QChar c)
{
    // Any category but Other_Control passes, so format, private-use and unassigned characters are
    // let through.
    if (c.category() != QChar::Other_Control)
        return true;
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

QString tooLarge(const QString &fileName)
{
    return QStringLiteral("The file %1 is too large to be a keyword list.").arg(quoted(fileName));
}

QString unreadable(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The file %1 could not be read: %2").arg(quoted(fileName), reason);
}

} // namespace

bool isKeyword(const QString &text)
{
    // Example: " \t " is blank and refused, "a\n" holds a line break and is refused, and " x "
    // passes with its blanks kept.
    bool blank = true;
    for (QChar c : text) {
        if (isLineBreak(c))
            return false;
        if (!c.isSpace())
            blank = false;
    }
    return !blank;
}

QStringList parse(const QByteArray &bytes)
{
    const QString text = TextFile::decode(bytes);
    QStringList keywords;
    for (QStringView line : TextFile::lineViews(text)) {
        // A line is kept whole, blanks included; only its trimmed form decides whether it is
        // blank.
        if (!line.trimmed().isEmpty())
            keywords.append(line.toString());
    }
    return keywords;
}

QByteArray serialize(const QStringList &keywords)
{
    QByteArray bytes;
    // Reading drops one byte-order mark; a first keyword that begins with U+FEFF keeps it
    // only behind a mark of its own.
    if (!keywords.isEmpty() && keywords.first().startsWith(QChar(0xFEFF)))
        bytes += "\xEF\xBB\xBF";
    for (const QString &keyword : keywords) {
        bytes += keyword.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

QString refusal(const QByteArray &bytes, const QString &fileName)
{
    // The size is checked first, so an oversized file is never decoded.
    if (bytes.size() > MaxBytes)
        return tooLarge(fileName);

    QByteArrayView start(bytes);
    // RTF is recognised by "{\rtf" after one optional UTF-8 byte-order mark and any leading
    // whitespace.
    if (start.startsWith("\xEF\xBB\xBF"))
        start = start.sliced(3);
    if (start.trimmed().startsWith("{\\rtf"))
        return QStringLiteral("The file %1 is an RTF document, not a plain-text keyword list. "
                              "Choose a keyword list exported by Varnolt.")
            .arg(quoted(fileName));

    const QString text = TextFile::decode(bytes);
    // A single character outside isTextCharacter anywhere in the decoded text refuses the whole
    // file.
    for (QChar c : text) {
        if (!isTextCharacter(c))
            return QStringLiteral("The file %1 is not a plain-text keyword list. "
                                  "Choose a keyword list exported by Varnolt.")
                .arg(quoted(fileName));
    }
    return {};
}

bool readBytes(const QString &path, QByteArray *bytes, QString *error)
{
    const QString fileName = QFileInfo(path).fileName();
    QString reason;
    QByteArray read;
    QString failure;
    // Only a regular file is read: a FIFO at the name would hang the open, a device would
    // never end.
    switch (RegularFile::read(path, MaxBytes, &read, &reason)) {
    case RegularFile::Status::Ok:
        *bytes = std::move(read);
        return true;
    case RegularFile::Status::Missing:
        failure = QStringLiteral("The file %1 could not be found.").arg(quoted(fileName));
        break;
    case RegularFile::Status::NotRegular:
        failure = unreadable(fileName, QStringLiteral("it is not a plain file."));
        break;
    case RegularFile::Status::TooLarge:
        failure = tooLarge(fileName);
        break;
    case RegularFile::Status::Unreadable:
        // Unreadable hands on RegularFile's reason as the whole message; no file name is added
        // here.
        failure = reason;
        break;
    }
    if (error)
        *error = failure;
    return false;
}

QString boundsRefusal(const QStringList &keywords)
{
    // Example: 10001 keywords exceed MaxKeywords and are refused before any keyword's length is
    // checked.
    if (keywords.size() > MaxKeywords)
        return QStringLiteral("A keyword list can hold at most %1 keywords; this one would hold %2.")
            .arg(MaxKeywords)
            .arg(keywords.size());
    for (const QString &keyword : keywords) {
        if (keyword.size() > MaxKeywordLength)
            return QStringLiteral("A keyword can be at most %1 characters long; “%2…” is "
                                  "longer.")
                .arg(MaxKeywordLength)
                .arg(isolated(leftCharacters(keyword, 40)));
    }
    return {};
}

bool readOwn(const QString &path, QStringList *keywords, bool *missing, QString *error)
{
    const QFileInfo info(path);
    *missing = !info.exists() && !info.isSymLink();
    if (*missing) {
        keywords->clear();
        return true;
    }
    QByteArray bytes;
    QString failure;
    if (!readBytes(path, &bytes, &failure)) {
        // A link to nowhere is a file that cannot be read, not a first start.
        if (!info.exists())
            failure = unreadable(info.fileName(), QStringLiteral("it is a link to nothing."));
    } else if (!refusal(bytes, info.fileName()).isEmpty()) {
        // Unlike readChosen, refusal's reason is replaced by a shorter sentence without the advice
        // to choose an exported list.
        failure = QStringLiteral("The file %1 is not a plain-text keyword list.").arg(quoted(info.fileName()));
    }
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    *keywords = parse(bytes);
    return true;
}

bool readChosen(const QString &path, QStringList *keywords, QString *error)
{
    QByteArray bytes;
    if (!readBytes(path, &bytes, error))
        return false;
    const QString refused = refusal(bytes, QFileInfo(path).fileName());
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    *keywords = parse(bytes);
    return true;
}

} // namespace varnolt::KeywordFile
