/*
 * Walks the eight publisher lists and changes their ticks. applyKeywords tests each row's fold key
 * against a matcher. tickEqualTitles and titlesNotShown compare whole case-folded titles through a
 * hash set, and tickedTitles reads the ticked rows in title order. Each tick walk builds a
 * complete new tick list for a list and calls setTicks only when some row actually changed, so an
 * unchanged list sends no update.
 */
#include "core/selection/SelectionPasses.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/releases/TitleFold.h"
#include "core/selection/KeywordMatcher.h"
#include "core/selection/TitleOrder.h"

#include <QSet>

#include <algorithm>

namespace varnolt::SelectionPasses {

void applyKeywords(MainWindowState &main, const KeywordMatcher &keywords)
{
    if (keywords.isEmpty())
        return;
    // Without favorites only ticked rows can change, without exclusions only unticked ones.
    const bool testTicked = keywords.hasExclusions();
    const bool testUnticked = keywords.hasFavorites();
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel &list = main.listBox(n);
        const ReleaseRows &rows = list.releases();
        QList<bool> ticks(rows.size());
        bool changed = false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const bool was = rows.isTicked(i);
            bool ticked = was;
            // Only rows whose tick could still change are matched.
            if (was ? testTicked : testUnticked) {
                // Favorites tick, then exclusions untick: an exclusion wins.
                const KeywordMatcher::Hit hit = keywords.hit(rows.foldKey(i));
                // None leaves the row as it was; Favorite ticks it and Exclusion unticks it.
                if (hit != KeywordMatcher::Hit::None)
                    ticked = hit == KeywordMatcher::Hit::Favorite;
            }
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
    applyKeywords(main, KeywordMatcher(favorites, exclusions));
}

void favoritesPass(MainWindowState &main, const QStringList &favorites)
{
    // No exclusions, so hasExclusions() is false, ticked rows are skipped and this walk only
    // ticks.
    applyKeywords(main, KeywordMatcher(favorites, QStringList()));
}

void exclusionPass(MainWindowState &main, const QStringList &exclusions)
{
    // No favorites, so only ticked rows are tested and this walk only unticks.
    applyKeywords(main, KeywordMatcher(QStringList(), exclusions));
}

namespace {

// A row's folded title from its fold key, which leaves A-Z to its readers: folding every
// row's title afresh (QString::toCaseFolded) took a quarter of a whole load.
QString foldedTitle(QStringView foldKey)
{
    // Maps each character through foldAscii alone instead of refolding the whole title.
    QString folded(foldKey.size(), Qt::Uninitialized);
    std::transform(foldKey.begin(), foldKey.end(), folded.begin(),
                   [](QChar c) { return QChar(foldAscii(c.unicode())); });
    return folded;
}

} // namespace

void tickEqualTitles(MainWindowState &main, const QStringList &titles)
{
    if (titles.isEmpty())
        return;
    QSet<QString> folded;
    folded.reserve(titles.size());
    // The wanted titles fold with toCaseFolded and the rows' titles through their fold keys, so
    // both sides compare in the same folded form.
    for (const QString &title : titles)
        folded.insert(title.toCaseFolded());
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel &list = main.listBox(n);
        const ReleaseRows &rows = list.releases();
        QList<bool> ticks(rows.size());
        bool changed = false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const bool was = rows.isTicked(i);
            // Stays ticked once ticked: this pass never unticks.
            const bool ticked = was || folded.contains(foldedTitle(rows.foldKey(i)));
            ticks[i] = ticked;
            changed = changed || ticked != was;
        }
        if (changed)
            list.setTicks(ticks);
    }
}

QStringList titlesNotShown(const MainWindowState &main, const QStringList &titles)
{
    if (titles.isEmpty())
        return titles;
    QSet<QString> folded;
    folded.reserve(titles.size());
    for (const QString &title : titles)
        folded.insert(title.toCaseFolded());
    // Holds the folded titles that some row shows, so every entry equal to one of them, duplicates
    // included, is left out of the result.
    QSet<QString> shown;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseRows &rows = main.listBox(n).releases();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString title = foldedTitle(rows.foldKey(i));
            if (folded.contains(title))
                shown.insert(title);
        }
    }
    QStringList notShown;
    for (const QString &title : titles) {
        if (!shown.contains(title.toCaseFolded()))
            notShown << title;
    }
    return notShown;
}

QStringList tickedTitles(const MainWindowState &main, TitleOrder &order)
{
    QStringList titles;
    // The lists are fetched once, so the walk in title order indexes them by ref.list without
    // calling listBox for each row.
    std::array<const ReleaseRows *, PublisherTable::Count> lists{};
    for (int n = 1; n <= PublisherTable::Count; ++n)
        lists[n - 1] = &main.listBox(n).releases();
    for (const TitleOrder::Ref &ref : order.rows()) {
        const ReleaseRows &rows = *lists[ref.list - 1];
        if (rows.isTicked(ref.row))
            titles.append(rows.titleText(ref.row));
    }
    return titles;
}

} // namespace varnolt::SelectionPasses
