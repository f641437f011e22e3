#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace varnolt {

// The keyword files "Comic Favorites" and "Comic Exclusions" and their exported copies:
// plain text, one keyword per line, no header. Written as UTF-8 with a line feed after every
// keyword; read by the program's text rules (UTF-8 or Latin-1, any line end, BOM dropped).
//
// A keyword is stored exactly as typed (case and inner or outer blanks kept), but a line that
// is empty or holds only blanks is never a keyword: it would match nothing, so it is dropped
// on reading and refused on adding.
namespace KeywordFile {

// Whether text can be a keyword: it holds something besides blanks and no line break.
bool isKeyword(const QString &text);

// The keywords of a file's bytes, in file order, repeats kept, blank lines dropped. Never
// fails; any bytes give some list.
QStringList parse(const QByteArray &bytes);

// The bytes of a keyword file holding keywords in the given order.
QByteArray serialize(const QStringList &keywords);

// Why bytes read from fileName cannot be a keyword list, as a sentence naming the file, or
// an empty text when they can. Refused: NUL bytes and other control characters (a binary
// file), an RTF document, text that decodes to neither UTF-8 nor printable Latin-1, and
// files past MaxBytes.
QString refusal(const QByteArray &bytes, const QString &fileName);
constexpr qint64 MaxBytes = 16 * 1024 * 1024;

// What a pull list needs, and so what a keyword list holds: a keyword longer than any title
// can match nothing. Within both bounds a list's file stays far below MaxBytes, so whatever
// the program writes it can read back.
constexpr qsizetype MaxKeywordLength = 256;
constexpr qsizetype MaxKeywords = 10000;

// Why keywords cannot be a keyword list, as a sentence, or an empty text when they can: a
// keyword longer than MaxKeywordLength, or more than MaxKeywords of them.
QString boundsRefusal(const QStringList &keywords);

// Reads a whole file of at most MaxBytes. Returns false, with *error naming the file, when it
// is missing, not a file, too large or unreadable; *bytes is untouched then.
bool readBytes(const QString &path, QByteArray *bytes, QString *error);

// Reads one of the program's own keyword files. A missing file is no failure: *keywords is
// empty and *missing set. A file that cannot be read or holds no text (too large, a read
// error, a folder, binary bytes) returns false with *error naming it; *keywords is untouched.
bool readOwn(const QString &path, QStringList *keywords, bool *missing, QString *error);

// Reads a file a person chose (an import). Returns false, with *error naming the file, when
// it cannot be read or is not a keyword list by refusal(); *keywords is untouched then.
bool readChosen(const QString &path, QStringList *keywords, QString *error);

} // namespace KeywordFile
} // namespace varnolt
