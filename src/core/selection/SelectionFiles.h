#pragma once

#include <QString>
#include <QStringList>

namespace varnolt {

// The selection engine's file "Remembered Selections" (the keyword files are the keyword
// stores', core/favorites). A read replaces its list only once the whole file has been read,
// so a file that is missing or cannot be read leaves the list as it was.
namespace SelectionFiles {

// The remembered titles in file order. False, with *error set, when the file cannot be read;
// *titles is left untouched then.
bool readRemembered(const QString &path, QStringList *titles, QString *error = nullptr);

// What quit remembers: this week's then next week's stored ticks, then the remembered titles
// that are kept for a week not shown (duplicates kept), sorted. The ticks of an archived week
// are not part of it.
QStringList rememberedTitles(const QStringList &thisWeek, const QStringList &nextWeek,
                             const QStringList &kept = {});

// Writes titles one per line, replacing the file atomically. False, with *error set, when the
// file could not be written; the previous file is then untouched.
bool writeRemembered(const QString &path, const QStringList &titles, QString *error = nullptr);

} // namespace SelectionFiles
} // namespace varnolt
