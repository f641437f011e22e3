#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

namespace varnolt {

// Reading the program's plain-text files (list files, keyword files, remembered selections).
// Each line is decoded as UTF-8 when it is valid UTF-8, else as Latin-1, so one stray byte
// changes only its own line; one leading BOM is dropped (a second one is text); LF, CRLF and
// CR all end a line, and a line end at the very end of the text does not add an empty last
// line.
namespace TextFile {

// The largest file the readers below take (a week's list is about a megabyte). The readers
// open only regular files (RegularFile), so a FIFO, a device or a huge file at a list's
// name fails at once instead of hanging the program. Each takes memory for what the file
// holds, not for the cap, and a read that cannot have the memory it needs fails like any
// other (an error naming the file), never with an exception.
constexpr qint64 MaxBytes = 64 * 1024 * 1024;

// Decodes raw bytes into lines by the rules above.
QStringList splitLines(const QByteArray &bytes);

// Decodes bytes into one text by the rules above, line ends kept.
QString decode(const QByteArray &bytes);

// The lines of a decoded text as views into it (no copies), by the same line-end rules.
QList<QStringView> lineViews(QStringView text);

// Reads and decodes a whole file. Returns false, with *error set, when the path is missing,
// is not a regular file or cannot be opened or read; *text is left untouched then.
bool readText(const QString &path, QString *text, QString *error = nullptr);

// Reads a file line by line by the rules above, a piece at a time, so that the file's text is
// never held whole: line() gets each line as a view that is valid during the call. Returns
// false, with *error set, when the path is missing, is not a regular file or cannot be opened
// or read; line() may have seen some lines then.
bool forEachLine(const QString &path, const std::function<void(QStringView)> &line,
                 QString *error = nullptr);

// The same walk over a file's lines, each handed over as its raw bytes (line end and dropped
// byte-order mark excluded, valid during the call): for a reader that takes ASCII lines as they
// are and decodes the others with decodeLine().
bool forEachRawLine(const QString &path, const std::function<void(QByteArrayView)> &line,
                    QString *error = nullptr);

// One line's bytes decoded by the rules above, into buffer (reused from line to line); the
// view is buffer's text.
QStringView decodeLine(QByteArrayView bytes, QString &buffer);

// Reads a whole file into lines. Returns false, with *error set, when the path is missing,
// is not a regular file or cannot be opened or read; *lines is left untouched then.
bool readLines(const QString &path, QStringList *lines, QString *error = nullptr);

} // namespace TextFile
} // namespace varnolt
