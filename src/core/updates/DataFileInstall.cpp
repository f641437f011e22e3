#include "core/updates/DataFileInstall.h"

#include "core/platform/AppPaths.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/RegularFile.h"
#include "core/platform/TextFile.h"
#include "core/releases/WeekDates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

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

bool openAndWrite(QSaveFile &file, const QByteArray &bytes)
{
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
           && file.error() == QFileDevice::NoError;
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \u201C%1\u201D could not be written: %2")
        .arg(QFileInfo(path).fileName(), reason);
}

// Puts back a file as it was before installLists replaced it.
void restore(const QString &path, const std::optional<QByteArray> &before)
{
    if (before)
        AtomicFile::writeBytes(path, *before);
    else
        QFile::remove(path);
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
    return storedDate(*stored).compare(shippingDate, Qt::CaseInsensitive) == 0 ? Decision::SameWeek
                                                                               : Decision::NewWeek;
}

bool installLists(const AppPaths &paths, const Lists &lists, QString *error)
{
    const QString shippingPath = paths.shippingFile();
    const QString expectedPath = paths.expectedFile();
    QDir().mkpath(paths.currentListsFolder());

    // Both new files are written in full before either replaces anything.
    QSaveFile shipping(shippingPath);
    QSaveFile expected(expectedPath);
    for (auto [file, bytes] : {std::pair{&shipping, &lists.shippingData},
                               std::pair{&expected, &lists.expectedData}}) {
        if (!openAndWrite(*file, *bytes)) {
            if (error)
                *error = cannotWrite(file->fileName(), file->errorString());
            shipping.cancelWriting();
            expected.cancelWriting();
            return false;
        }
    }

    const std::optional<QByteArray> oldExpected = readFile(expectedPath);
    // Next week's file goes first: "shipping.txt" is what start-up looks for.
    if (!expected.commit()) {
        if (error)
            *error = cannotWrite(expectedPath, expected.errorString());
        shipping.cancelWriting();
        return false;
    }
    if (!shipping.commit()) {
        if (error)
            *error = cannotWrite(shippingPath, shipping.errorString());
        restore(expectedPath, oldExpected);
        return false;
    }
    return true;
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
