#include "core/app/Session.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/TextFile.h"
#include "core/selection/SelectionOperations.h"

namespace varnolt::Globals {

namespace {

// The list is replaced only once the whole file has been read, so a file that vanishes or
// cannot be read never leaves the keywords half loaded or empty.
bool readInto(const QString &path, QStringList *list)
{
    QStringList lines;
    if (!TextFile::readLines(path, &lines))
        return false;
    *list = std::move(lines);
    return true;
}

} // namespace

void LoadFavoritesData(Session &session)
{
    QStringList &list = session.printWindow.FavoritesList;
    if (readInto(session.paths.favoritesFile(), &list))
        PrintWindow::sort(list);
}

void LoadExclusionsData(Session &session)
{
    QStringList &list = session.printWindow.ExclusionsList;
    if (readInto(session.paths.exclusionsFile(), &list))
        PrintWindow::sort(list);
}

void LoadRememData(Session &session)
{
    readInto(session.paths.rememberedSelectionsFile(), &session.printWindow.RememList);
}

bool SaveRememberedSelections(Session &session, QString *error)
{
    PrintWindow &store = session.printWindow;
    QStringList remembered = store.ThisWeek + store.NextWeek;
    PrintWindow::sort(remembered);
    store.RememList = remembered;
    return AtomicFile::writeLines(session.paths.rememberedSelectionsFile(), remembered, error);
}

} // namespace varnolt::Globals
