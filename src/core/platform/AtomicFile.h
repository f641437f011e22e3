#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;

namespace varnolt {

// The one way the program rewrites a file: the content goes to a temporary file beside the
// target, which replaces the target only when everything was written, so a crash or a full
// disk never leaves half a file.
namespace AtomicFile {

using Writer = std::function<bool(QIODevice &device)>;

// What a link at the target's name means. The program's own files are never written through
// one (it might lead out of the data folder, or nowhere yet); a file the user picked in a
// dialog is written where the link leads, as any editor does.
//
// A chosen file's folder is the user's, which no start-up sweep of the program's own folders
// reaches, so its content is written to a file without a name (where the file system has
// them) and only named once complete: at the file's own name when there is no file yet, else
// as "<name>.<twelve letters and digits>" made from that temporary's identity, renamed over
// the file at once. A save killed between those two steps leaves that temporary, and the
// next save of the same name into the folder removes it, and only it: the tag must match what
// the file at that name is (so no copy, edit or file of the user's is ever taken for one).
// Where the file system makes no unnamed files (FUSE, vfat, some NFS) the content is written
// under "<name>.<twelve letters and digits>" from the start, the tag made from the name and
// the folder's real path, and renamed over the file when complete; what a killed save leaves
// there, the next save of that name into that folder removes (a copy of it elsewhere, or a
// user's file of that shape, would need the same twelve characters by chance). Something
// else at that name (a folder, a link, a FIFO) is left exactly as it is, and never written
// through: the save takes the next of a few such names, made from the number of the try as
// well, and where all are taken, a random one, which only a kill would leave for good.
// In both ways, a name too long for the temporary's to fit the folder's limit on a name lends
// it only its start, cut between two characters; the tag is still made from the whole name,
// so long names that begin alike never take each other's temporaries.
enum class Links { Refuse, FollowChosen };

// Runs writer on a temporary file and renames it over path. Returns false, with *error set
// to a sentence fit for the user, when the file cannot be created, the writer returns false,
// a write fails or the rename fails, or when path is a symbolic link and links is Refuse; the
// old file is then untouched. permissions, when not 0, are set on the new file (the
// preferences file holds a password).
bool write(const QString &path, const Writer &writer, QString *error = nullptr,
           QFileDevice::Permissions permissions = {}, Links links = Links::Refuse);

// Writes bytes as the whole new content of path.
bool writeBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                QFileDevice::Permissions permissions = {}, Links links = Links::Refuse);

// Writes each line as UTF-8 followed by a line feed.
bool writeLines(const QString &path, const QStringList &lines, QString *error = nullptr);

} // namespace AtomicFile
} // namespace varnolt
