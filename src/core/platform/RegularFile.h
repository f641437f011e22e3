#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace varnolt {

// Reading one of the program's files only when it is what its name says: a regular file of
// a sane size. Opening never waits (a FIFO at the name would block the open, a device would
// never end), a link is followed only to a regular file, and a file over the cap is not read
// at all, so a wrong entry at a known name is a clear failure, never a hang.
namespace RegularFile {

enum class Status {
    Ok,
    Missing,    // nothing at the name, or a link to nothing
    NotRegular, // a folder, FIFO, device or socket (or a link to one)
    TooLarge,   // more than the cap
    Unreadable, // it could not be opened or read
};

// Opens path for reading into file (unbuffered). On any status but Ok, *error (when given)
// says why as a sentence about the file, and file is left closed.
Status open(const QString &path, qint64 maxBytes, QFile &file, QString *error = nullptr);

// Reads the whole file; *bytes is set only on Ok. A file that grows past the cap while it is
// read is TooLarge. Memory is taken for the file's size, not the cap; memory that cannot be had
// makes the read Unreadable (outOfMemoryText()), never an exception.
Status read(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error = nullptr);

// The sentence for a file that could not be read for want of memory.
QString outOfMemoryText(const QString &path);

// The sentence for a file that went over the cap while it was read.
QString tooLargeText(const QString &path);

// Whether anything at all is at path, without following a link: a dangling link, a FIFO or a
// folder all count.
bool taken(const QString &path);

// Whether path itself is a symbolic link.
bool isLink(const QString &path);

} // namespace RegularFile
} // namespace varnolt
