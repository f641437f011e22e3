/*
 * Thin wrappers over the platform's line reader and atomic writer for the remembered-selections
 * file, plus the list quit writes: both weeks' ticks then the kept titles, joined and sorted with
 * TextOrder.
 */
#include "core/selection/SelectionFiles.h"

#include "core/common/TextOrder.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/TextFile.h"

namespace varnolt::SelectionFiles {

bool readRemembered(const QString &path, QStringList *titles, QString *error)
{
    return TextFile::readLines(path, titles, error);
}

QStringList rememberedTitles(const QStringList &thisWeek, const QStringList &nextWeek,
                             const QStringList &kept)
{
    // Plain concatenation keeps duplicates: a title ticked in both weeks appears twice.
    QStringList titles = thisWeek + nextWeek + kept;
    TextOrder::sort(titles);
    return titles;
}

bool writeRemembered(const QString &path, const QStringList &titles, QString *error)
{
    return AtomicFile::writeLines(path, titles, error);
}

} // namespace varnolt::SelectionFiles
