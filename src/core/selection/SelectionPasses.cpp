#include "core/selection/SelectionPasses.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/selection/KeywordMatcher.h"
#include "core/selection/TitleOrder.h"

#include <QSet>

namespace varnolt::SelectionPasses {

void applyKeywords(MainWindowState &main, const KeywordMatcher *favorites,
                   const KeywordMatcher &exclusions)
{
    const bool anyFavorites = favorites && !favorites->isEmpty();
    if (!anyFavorites && exclusions.isEmpty())
        return;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel &list = main.listBox(n);
        const QList<ReleaseRow> &rows = list.rows();
        QList<bool> ticks(rows.size());
        bool changed = false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const ReleaseRow &row = rows[i];
            bool ticked = row.ticked || (anyFavorites && favorites->matches(row.foldedTitle));
            if (ticked && exclusions.matches(row.foldedTitle))
                ticked = false;
            ticks[i] = ticked;
            changed = changed || ticked != row.ticked;
        }
        if (changed)
            list.setTicks(ticks);
    }
}

void selectFavorites(MainWindowState &main, const QStringList &favorites,
                     const QStringList &exclusions)
{
    const KeywordMatcher favoritesMatcher(favorites);
    applyKeywords(main, &favoritesMatcher, KeywordMatcher(exclusions));
}

void tickEqualTitles(MainWindowState &main, const QStringList &titles)
{
    if (titles.isEmpty())
        return;
    QSet<QString> folded;
    folded.reserve(titles.size());
    for (const QString &title : titles)
        folded.insert(title.toCaseFolded());
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel &list = main.listBox(n);
        const QList<ReleaseRow> &rows = list.rows();
        QList<bool> ticks(rows.size());
        bool changed = false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const bool ticked = rows[i].ticked || folded.contains(rows[i].foldedTitle);
            ticks[i] = ticked;
            changed = changed || ticked != rows[i].ticked;
        }
        if (changed)
            list.setTicks(ticks);
    }
}

QStringList tickedTitles(const MainWindowState &main, TitleOrder &order)
{
    QStringList titles;
    for (const TitleOrder::Ref &ref : order.rows()) {
        const ReleaseRow &row = main.listBox(ref.listBox).row(ref.row);
        if (row.ticked)
            titles.append(row.title);
    }
    return titles;
}

} // namespace varnolt::SelectionPasses
