/*
 * Lists a folder's files as entries, turns an archive entry into a full path, and deletes the file
 * of an archive entry. path is the gate for both of the others, because remove builds its target
 * only through it and stops when it is empty.
 */
#include "core/archives/ArchiveFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varnolt::ArchiveFolder {

QList<ArchiveEntry> list(const QString &folder)
{
    QList<ArchiveEntry> entries;
    // Hidden is included so that hidden files are listed too. Only dot-names are dropped below,
    // and QDir::Files already leaves out subfolders. The model does its own sorting.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    entries.reserve(names.size());
    for (const QString &name : names) {
        if (!name.startsWith(u'.'))
            entries.append(ArchiveEntry{name});
    }
    return entries;
}

QString path(const QString &folder, const ArchiveEntry &entry)
{
    // An empty folder would otherwise produce a path of the form "/name" at the root.
    if (folder.isEmpty() || !entry.isArchive())
        return {};
    return folder + u'/' + entry.fileName;
}

Removal remove(const QString &folder, const ArchiveEntry &entry, QString *error)
{
    const QString file = path(folder, entry);
    if (file.isEmpty())
        return Removal::NotAnArchive;
    const QFileInfo info(file);
    // A link is removed itself, never what it points to; a dangling one is still there.
    if (!info.exists() && !info.isSymLink())
        return Removal::AlreadyGone;
    QFile target(file);
    // A link that points to a folder is not refused here and is deleted as a link.
    if (info.isDir() && !info.isSymLink()) {
        if (error)
            *error = QStringLiteral("It is a folder, not a file.");
        return Removal::Failed;
    }
    if (!target.remove()) {
        if (error)
            *error = target.errorString();
        return Removal::Failed;
    }
    return Removal::Removed;
}

} // namespace varnolt::ArchiveFolder
