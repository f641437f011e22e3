#pragma once

#include <QString>
#include <QStringList>

namespace varnolt {

// Reading the program's plain-text files (list files, keyword files, remembered selections).
// Each line is decoded as UTF-8 when it is valid UTF-8, else as Latin-1, so one stray byte
// changes only its own line; one leading BOM is dropped (a second one is text); LF, CRLF and
// CR all end a line, and a line end at the very end of the text does not add an empty last
// line.
namespace TextFile {

// The largest file the readers below take (a week's list is about a megabyte). The readers
// open only regular files (RegularFile), so a FIFO, a device or a huge file at a list's
// name fails at once instead of hanging the program.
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

// Reads a whole file into lines. Returns false, with *error set, when the path is missing,
// is not a regular file or cannot be opened or read; *lines is left untouched then.
bool readLines(const QString &path, QStringList *lines, QString *error = nullptr);

} // namespace TextFile
} // namespace varnolt
