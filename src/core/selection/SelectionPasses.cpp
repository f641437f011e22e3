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
        const ReleaseRows &rows = list.releases();
        QList<bool> ticks(rows.size());
        bool changed = false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const bool was = rows.isTicked(i);
            bool ticked = was || (anyFavorites && favorites->matches(rows.foldKey(i)));
            if (ticked && exclusions.matches(rows.foldKey(i)))
                ticked = false;
            ticks[i] = ticked;
            changed = changed || ticked != was;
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
    QString key; // each row's folded title, in one buffer
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel &list = main.listBox(n);
        const ReleaseRows &rows = list.releases();
        QList<bool> ticks(rows.size());
        bool changed = false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const bool was = rows.isTicked(i);
            bool ticked = was;
            if (!ticked) {
                const QStringView foldKey = rows.foldKey(i);
                key.resize(foldKey.size());
                char16_t *out = reinterpret_cast<char16_t *>(key.data());
                for (qsizetype k = 0; k < foldKey.size(); ++k)
                    out[k] = foldAscii(foldKey[k].unicode());
                ticked = folded.contains(key);
            }
            ticks[i] = ticked;
            changed = changed || ticked != was;
        }
        if (changed)
            list.setTicks(ticks);
    }
}

QStringList tickedTitles(const MainWindowState &main, TitleOrder &order)
{
    QStringList titles;
    std::array<const ReleaseRows *, PublisherTable::Count> lists{};
    for (int n = 1; n <= PublisherTable::Count; ++n)
        lists[n - 1] = &main.listBox(n).releases();
    for (const TitleOrder::Ref &ref : order.rows()) {
        const ReleaseRows &rows = *lists[ref.listBox - 1];
        if (rows.isTicked(ref.row))
            titles.append(rows.titleText(ref.row));
    }
    return titles;
}

} // namespace varnolt::SelectionPasses
