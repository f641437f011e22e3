#include "core/selection/SelectionPasses.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/selection/KeywordMatcher.h"
#include "core/selection/TitleOrder.h"

#include <QSet>

#include <bitset>
#include <span>
#include <vector>

namespace varnolt::SelectionPasses {

void applyKeywords(MainWindowState &main, const KeywordMatcher &keywords)
{
    if (keywords.isEmpty())
        return;
    // Without favorites only ticked rows can change, without exclusions only unticked ones:
    // only those are walked.
    const bool testTicked = keywords.hasExclusions();
    const bool testUnticked = keywords.hasFavorites();
    // The titles to test, and what the matcher says, side by side: the matcher walks several
    // titles at once.
    std::vector<QStringView> titles;
    std::vector<qsizetype> rowOf;
    std::vector<KeywordMatcher::Hit> hits;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel &list = main.listBox(n);
        const ReleaseRows &rows = list.releases();
        QList<bool> ticks(rows.size());
        bool *tick = ticks.data(); // one detach check, not one a row
        titles.clear();
        rowOf.clear();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const bool ticked = rows.isTicked(i);
            tick[i] = ticked;
            if (ticked ? testTicked : testUnticked) {
                titles.push_back(rows.foldKey(i));
                rowOf.push_back(i);
            }
        }
        hits.resize(titles.size());
        keywords.hitEach(titles, hits);
        // Favorites tick, then exclusions untick: an exclusion wins.
        bool changed = false;
        for (size_t k = 0; k < titles.size(); ++k) {
            const KeywordMatcher::Hit hit = hits[k];
            if (hit == KeywordMatcher::Hit::None)
                continue;
            bool &row = tick[rowOf[k]];
            const bool now = hit == KeywordMatcher::Hit::Favorite;
            changed = changed || row != now;
            row = now;
        }
        if (changed)
            list.setTicks(ticks);
    }
}

void selectFavorites(MainWindowState &main, KeptKeywordMatcher &kept,
                     const QStringList &favorites, const QStringList &exclusions)
{
    applyKeywords(main, kept.forLists(favorites, exclusions));
}

void favoritesPass(MainWindowState &main, const QStringList &favorites)
{
    applyKeywords(main, KeywordMatcher(favorites, QStringList()));
}

void exclusionPass(MainWindowState &main, const QStringList &exclusions)
{
    applyKeywords(main, KeywordMatcher(QStringList(), exclusions));
}

namespace {

// A cheap sign of a folded title (its length and its first and last units) as a bit among
// 4096: a row whose bit no remembered title has set cannot equal one, and is not hashed.
size_t signBit(QStringView folded)
{
    if (folded.isEmpty())
        return 0;
    const size_t first = foldAscii(folded.front().unicode());
    const size_t last = foldAscii(folded.back().unicode());
    return (size_t(folded.size()) * 31 + first * 7 + last) % 4096;
}

} // namespace

void tickEqualTitles(MainWindowState &main, const QStringList &titles)
{
    if (titles.isEmpty())
        return;
    QSet<QString> folded;
    folded.reserve(titles.size());
    std::bitset<4096> signs;
    for (const QString &title : titles) {
        const QString key = title.toCaseFolded();
        signs.set(signBit(key));
        folded.insert(key);
    }
    QString key; // each row's folded title, in one buffer
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel &list = main.listBox(n);
        const ReleaseRows &rows = list.releases();
        QList<bool> ticks(rows.size());
        bool *tick = ticks.data(); // one detach check, not one a row
        bool changed = false;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const bool was = rows.isTicked(i);
            bool ticked = was;
            if (!ticked) {
                const QStringView foldKey = rows.foldKey(i);
                if (signs.test(signBit(foldKey))) {
                    key.resize(foldKey.size());
                    char16_t *out = reinterpret_cast<char16_t *>(key.data());
                    for (qsizetype k = 0; k < foldKey.size(); ++k)
                        out[k] = foldAscii(foldKey[k].unicode());
                    ticked = folded.contains(key);
                }
            }
            tick[i] = ticked;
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
        const ReleaseRows &rows = *lists[ref.list - 1];
        if (rows.isTicked(ref.row))
            titles.append(rows.titleText(ref.row));
    }
    return titles;
}

} // namespace varnolt::SelectionPasses
