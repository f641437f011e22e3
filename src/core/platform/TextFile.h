#pragma once

#include <QString>
#include <QStringList>

namespace varnolt {

// Reading the program's plain-text files (list files, keyword files, remembered selections).
// Bytes are decoded as UTF-8 when they are valid UTF-8, else as Latin-1; a leading BOM is
// dropped; LF, CRLF and CR all end a line, and a line end at the very end of the text does
// not add an empty last line.
namespace TextFile {

// Decodes raw bytes into lines by the rules above.
QStringList splitLines(const QByteArray &bytes);

// Decodes bytes into one text (UTF-8 when valid, else Latin-1, BOM dropped).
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
