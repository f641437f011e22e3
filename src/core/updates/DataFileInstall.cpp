#include "core/updates/DataFileInstall.h"

#include "core/platform/AppPaths.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/IsolatedText.h"
#include "core/platform/RegularFile.h"
#include "core/platform/TextFile.h"
#include "core/releases/ShippingList.h"
#include "core/releases/WeekDates.h"
#include "core/updates/WeeklyListText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace varnolt::DataFileInstall {

namespace {

QString firstLine(const QByteArray &listFile)
{
    // Only the first line is decoded: a list file is large.
    qsizetype end = 0;
    while (end < listFile.size() && listFile[end] != '\n' && listFile[end] != '\r')
        ++end;
    return TextFile::decode(listFile.first(end));
}

// The bytes of a file, or nothing when it is missing, is no regular file of a list's size or
// cannot be read (a FIFO or a device at the name must not hang the window's thread).
std::optional<QByteArray> readFile(const QString &path)
{
    QByteArray bytes;
    if (RegularFile::read(path, TextFile::MaxBytes, &bytes) != RegularFile::Status::Ok)
        return std::nullopt;
    return bytes;
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("The file %1 could not be written: %2")
        .arg(quoted(QFileInfo(path).fileName()), reason);
}

QString notInstalled(const QString &reason)
{
    return QStringLiteral("The new weekly lists were not installed. ") + reason;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// rename(2) over an existing file, which QFile::rename refuses.
bool renameOver(const QString &from, const QString &to, QString *reason)
{
    if (::rename(native(from).constData(), native(to).constData()) == 0)
        return true;
    if (reason)
        *reason = cannotWrite(to, systemError());
    return false;
}

// A second name for the file at from: takes no room for the content.
bool hardLink(const QString &from, const QString &to)
{
    return ::linkat(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), 0) == 0;
}

void removeIfThere(const QString &path)
{
    if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink())
        QFile::remove(path);
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// What an install keeps beside the two lists (see the header).
struct InstallNames
{
    explicit InstallNames(const AppPaths &paths)
        : folder(paths.currentListsFolder())
        , shipping(paths.shippingFile())
        , expected(paths.expectedFile())
    {
    }
    QString folder;
    QString shipping;
    QString expected;
    QString shippingNew = shipping + QStringLiteral(".new");
    QString expectedNew = expected + QStringLiteral(".new");
    QString expectedOld = expected + QStringLiteral(".old");
    QString expectedBack = expected + QStringLiteral(".back");
    QString shippingUndo = shipping + QStringLiteral(".undo");
};

// Whether the entry at path is a list as an install stages it: a regular file (no link), no
// larger than a downloaded list, without NUL bytes, whose first line is prefix and a week.
// Anything else at a staged name was not written by an install and is never put in place.
bool isStagedList(const QString &path, const char *prefix)
{
    if (RegularFile::isLink(path))
        return false;
    QByteArray bytes;
    const qint64 cap = WeeklyListText::MaxListBytes + qint64(qstrlen(prefix)) + 1;
    if (RegularFile::read(path, cap, &bytes) != RegularFile::Status::Ok || !bytes.startsWith(prefix))
        return false;
    return ShippingList::whyNotAWeeklyList(firstLine(bytes), bytes.contains('\0')).isEmpty();
}

// Whether path is a regular file itself, not a link to one.
bool isPlainFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

// Writes bytes completely and synced as staged; the message names the list, not the stage.
bool stage(const QString &staged, const QString &list, const QByteArray &bytes, QString *error)
{
    QString reason;
    if (AtomicFile::writeBytes(staged, bytes, &reason))
        return true;
    if (error)
        *error = reason.replace(QFileInfo(staged).fileName(), QFileInfo(list).fileName());
    return false;
}

// Keeps the next-week list being replaced as "expected.txt.old": by a hard link where the
// file system has them, else by a copy.
bool keepOldExpected(const InstallNames &names, QString *error)
{
    const QFileInfo expected(names.expected);
    if (!expected.exists() && !expected.isSymLink())
        return true;
    if (hardLink(names.expected, names.expectedOld))
        return true;
    // Only a file system without hard links gets the copy, which needs room.
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK) {
        if (error)
            *error = cannotWrite(names.expected, systemError());
        return false;
    }
    const std::optional<QByteArray> bytes =
        expected.isFile() ? readFile(names.expected) : std::nullopt;
    if (!bytes) {
        if (error)
            *error = cannotWrite(names.expected, QStringLiteral("it is not a file that can be read."));
        return false;
    }
    return AtomicFile::writeBytes(names.expectedOld, *bytes, error);
}

// Removes what an install leaves once it is finished or was given up before it was decided.
void removeLeftovers(const InstallNames &names)
{
    removeIfThere(names.expectedNew);
    removeIfThere(names.expectedOld);
    removeIfThere(names.expectedBack);
    // Temporaries of a staged write that was killed before its rename.
    static const QRegularExpression stray(
        QStringLiteral("^(?:shipping|expected)\\.txt\\.(?:new|old)\\.[A-Za-z0-9]{6}$"));
    const QDir dir(names.folder);
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!file.isSymLink() && stray.match(file.fileName()).hasMatch())
            QFile::remove(file.filePath());
    }
}

// Puts the kept next-week list "expected.txt.old" back after the install was given up
// ("shipping.txt.undo" says so, and is only made when there is a kept list). The kept list
// stays until the end, so running this again gives the same result.
bool putBackExpected(const InstallNames &names, QString *error)
{
    removeIfThere(names.expectedBack);
    if (!hardLink(names.expectedOld, names.expectedBack)) {
        if (error)
            *error = cannotWrite(names.expected, systemError());
        return false;
    }
    if (!renameOver(names.expectedBack, names.expected, error))
        return false;
    QFile::remove(names.shippingUndo);
    syncFolder(names.folder);
    removeLeftovers(names);
    return true;
}

// Gives up an install whose renames failed, by renames alone (they need no new space).
// Returns false, with *error set, when even that failed; the next repair then finishes it.
bool giveUp(const InstallNames &names, QString *error)
{
    if (isPlainFile(names.expectedOld)) {
        return renameOver(names.shippingNew, names.shippingUndo, error)
               && putBackExpected(names, error);
    }
    // There was no next-week list: the one this install put in place goes back to its staged
    // name, which leaves the staged pair of before the renames; only then is the install
    // undecided, by removing the staged this-week list.
    if (QFileInfo::exists(names.expected) && !QFileInfo::exists(names.expectedNew)
        && !renameOver(names.expected, names.expectedNew, error))
        return false;
    QFile::remove(names.shippingNew);
    syncFolder(names.folder);
    removeLeftovers(names);
    return true;
}

// The second half of an install that was decided: the staged files take their places.
bool completeInstall(const InstallNames &names, QString *error)
{
    if (QFileInfo::exists(names.expectedNew) && !renameOver(names.expectedNew, names.expected, error))
        return false;
    if (!renameOver(names.shippingNew, names.shipping, error))
        return false;
    syncFolder(names.folder);
    removeLeftovers(names);
    return true;
}

} // namespace

QString storedDate(const QByteArray &listFile)
{
    const QString line = firstLine(listFile);
    const qsizetype at = line.indexOf(QStringLiteral(": "));
    if (at < 0)
        return {};
    const qsizetype from = at + 2;
    const qsizetype to = line.indexOf(QStringLiteral(": "), from);
    return line.mid(from, to < 0 ? -1 : to - from).trimmed();
}

bool sameDate(const QString &stored, const QString &published)
{
    // The page's link text may break a line inside the date, which leaves a run of blanks
    // there; the date is the same whatever white space stands between its words.
    return stored.simplified().compare(published.simplified(), Qt::CaseInsensitive) == 0;
}

QString archiveName(const QByteArray &listFile)
{
    return WeekDates::properDateOf(firstLine(listFile));
}

Decision decide(const AppPaths &paths, const QString &shippingDate)
{
    const QString path = paths.shippingFile();
    if (!QFileInfo::exists(path))
        return Decision::NoShippingFile;
    const std::optional<QByteArray> stored = readFile(path);
    if (!stored)
        return Decision::Unreadable;
    if (!ShippingList::whyNotAWeeklyList(firstLine(*stored), stored->contains('\0')).isEmpty())
        return Decision::NotAWeeklyList;
    return sameDate(storedDate(*stored), shippingDate) ? Decision::SameWeek : Decision::NewWeek;
}

bool repairInterruptedInstall(const AppPaths &paths, QString *error)
{
    const InstallNames names(paths);
    // A marker acts only with what it stands for: the undo marker with the kept list it puts
    // back, the staged this-week list (and a staged next-week list beside it) only when each
    // is a list of its kind. Anything else at those names is left where it is.
    if (isStagedList(names.shippingUndo, WeeklyListText::ThisWeekPrefix) && isPlainFile(names.expectedOld))
        return putBackExpected(names, error);
    if (isStagedList(names.shippingNew, WeeklyListText::ThisWeekPrefix)
        && (!RegularFile::taken(names.expectedNew)
            || isStagedList(names.expectedNew, WeeklyListText::NextWeekPrefix)))
        return completeInstall(names, error);
    removeLeftovers(names);
    return true;
}

bool installLists(const AppPaths &paths, const Lists &lists, QString *error)
{
    const InstallNames names(paths);
    QDir().mkpath(names.folder);
    QString reason;
    if (!repairInterruptedInstall(paths, &reason)) {
        if (error)
            *error = notInstalled(reason);
        return false;
    }

    // Both new files are complete and on the disk, and the old next-week list is kept, before
    // anything is replaced. "shipping.txt.new" comes last: its presence decides the install.
    if (!stage(names.expectedNew, names.expected, lists.expectedData, &reason)
        || !keepOldExpected(names, &reason)
        || !stage(names.shippingNew, names.shipping, lists.shippingData, &reason)) {
        removeLeftovers(names);
        if (error)
            *error = notInstalled(reason);
        return false;
    }

    // Next week's file goes first: "shipping.txt" is what start-up looks for.
    if (renameOver(names.expectedNew, names.expected, &reason)
        && renameOver(names.shippingNew, names.shipping, &reason)) {
        syncFolder(names.folder);
        removeLeftovers(names);
        return true;
    }

    // Given up: the old next-week list goes back by renames alone, which need no new space.
    QString putBack;
    if (giveUp(names, &putBack)) {
        if (error)
            *error = notInstalled(reason);
        return false;
    }
    if (error)
        *error = QStringLiteral("The new weekly lists could not be put in place. %1 Varnolt puts "
                                "the lists in order at its next check or start.")
                     .arg(reason);
    return false;
}

QString archive(const QString &folder, const QByteArray &listFile, QString *error)
{
    const QString base = archiveName(listFile);
    if (base.isEmpty())
        return {};
    QDir().mkpath(folder);
    for (int n = 1; n < 100; ++n) {
        const QString name = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
        const QString path = folder + u'/' + name + QStringLiteral(".txt");
        // Anything at the name is taken: a link (dangling or not) is never written through,
        // and only a plain file can hold this week already.
        if (RegularFile::taken(path)) {
            if (!RegularFile::isLink(path) && readFile(path) == listFile)
                return name; // this very week is archived already
            continue;
        }
        if (!AtomicFile::writeBytes(path, listFile, error))
            return {};
        return name;
    }
    if (error)
        *error = QStringLiteral("The archive already holds too many lists for the week of %1.").arg(base);
    return {};
}

bool installNewWeek(const AppPaths &paths, const Lists &lists, QString *error)
{
    // The week to archive is the one an interrupted install settles on.
    QString reason;
    if (!repairInterruptedInstall(paths, &reason)) {
        if (error)
            *error = notInstalled(reason);
        return false;
    }
    const std::optional<QByteArray> current = readFile(paths.shippingFile());
    if (!current && QFileInfo::exists(paths.shippingFile())) {
        if (error)
            *error = QStringLiteral("This week's list file could not be read, so it was left as it is.");
        return false;
    }
    if (current) {
        QString archiveError;
        if (archive(paths.archivedListsFolder(), *current, &archiveError).isEmpty()
            && !archiveError.isEmpty()) {
            if (error)
                *error = QStringLiteral("The replaced week could not be archived. ") + archiveError;
            return false;
        }
    }
    return installLists(paths, lists, error);
}

} // namespace varnolt::DataFileInstall
