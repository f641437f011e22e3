#pragma once

#include "core/archives/ArchiveEntry.h"

#include <QList>
#include <QString>

namespace varnolt {

// The folder "Archived Lists" as the archive window sees it.
namespace ArchiveFolder {

// The files of folder, in the folder's own order, without names that begin with "." (and
// without subfolders). A missing or unreadable folder lists nothing.
QList<ArchiveEntry> list(const QString &folder);

// The full path of an entry's file, or empty when the entry is no archive: a name that is
// not an archive's never becomes a path.
QString path(const QString &folder, const ArchiveEntry &entry);

enum class Removal {
    Removed,      // the file was deleted
    AlreadyGone,  // there was nothing to delete any more
    NotAnArchive, // the name is not an archive's: nothing was touched
    Failed,       // the file is there but could not be deleted (*error says why)
};

// Deletes exactly the entry's own file in folder, nothing else.
Removal remove(const QString &folder, const ArchiveEntry &entry, QString *error = nullptr);

} // namespace ArchiveFolder
} // namespace varnolt
