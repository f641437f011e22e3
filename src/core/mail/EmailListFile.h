#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace varnolt {

// The "Email List" file in the data folder: plain text, one recipient address per line, no
// header. Lines are taken as they stand (an empty line is an empty address); read by the
// program's text rules (UTF-8 or Latin-1, any line end, BOM dropped), written as UTF-8 with
// a line feed after every line, the last one included.
namespace EmailListFile {

// Files past this size are not address lists; reading one would fill the pop-up for minutes.
inline constexpr qsizetype MaxBytes = 1024 * 1024;

// Parses the file's bytes into lines. Returns false, with *error set to a sentence for the
// user, when the bytes are not an address list (NUL bytes, or more than MaxBytes); *lines is
// left untouched then. Pure and total: any bytes at all are safe to pass.
bool parse(QByteArrayView bytes, QStringList *lines, QString *error = nullptr);

enum class ReadStatus {
    Read,       // *lines holds the file's lines
    Missing,    // there is no such file; nothing to read
    Unreadable, // the file exists but cannot be read or is not an address list (*error)
};

// Reads the file at path; *lines is only set on Read.
ReadStatus read(const QString &path, QStringList *lines, QString *error = nullptr);

// Replaces the file with lines, atomically: on failure (false, *error set) the old file is
// left as it was.
bool write(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace EmailListFile
} // namespace varnolt
