#include "core/selection/SelectionPasses.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/selection/KeywordMatcher.h"
#include "core/selection/TitleOrder.h"

#include <QSet>

#include <bitset>
#include <span>
#include <vector>

namespace varnolt::SelectionPasses {

void applyKeywords(MainWindowState &main, const KeywordMatcher *favorites,
                   const KeywordMatcher &exclusions)
{
    const bool anyFavorites = favorites && !favorites->isEmpty();
    if (!anyFavorites && exclusions.isEmpty())
        return;
    // The titles to test, and what the matcher says, side by side: the matcher walks several
    // titles at once.
    std::vector<QStringView> titles;
    std::vector<qsizetype> rowOf;
    std::vector<char> found; // bool, but contiguous
    const auto test = [&](const KeywordMatcher &matcher) {
        found.resize(titles.size());
        matcher.matchEach(titles, std::span<bool>(reinterpret_cast<bool *>(found.data()), found.size()));
    };
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        ReleaseListModel &list = main.listBox(n);
        const ReleaseRows &rows = list.releases();
        QList<bool> ticks(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            ticks[i] = rows.isTicked(i);
        // Favorites tick rows that are not ticked yet; exclusions untick the rows ticked then.
        if (anyFavorites) {
            titles.clear();
            rowOf.clear();
            for (qsizetype i = 0; i < rows.size(); ++i) {
                if (!ticks[i]) {
                    titles.push_back(rows.foldKey(i));
                    rowOf.push_back(i);
                }
            }
            test(*favorites);
            for (size_t k = 0; k < titles.size(); ++k)
                ticks[rowOf[k]] = found[k];
        }
        if (!exclusions.isEmpty()) {
            titles.clear();
            rowOf.clear();
            for (qsizetype i = 0; i < rows.size(); ++i) {
                if (ticks[i]) {
                    titles.push_back(rows.foldKey(i));
                    rowOf.push_back(i);
                }
            }
            test(exclusions);
            for (size_t k = 0; k < titles.size(); ++k)
                ticks[rowOf[k]] = !found[k];
        }
        bool changed = false;
        for (qsizetype i = 0; i < rows.size() && !changed; ++i)
            changed = ticks[i] != rows.isTicked(i);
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

void favoritesPass(MainWindowState &main, const QStringList &favorites)
{
    const KeywordMatcher favoritesMatcher(favorites);
    applyKeywords(main, &favoritesMatcher, KeywordMatcher());
}

void exclusionPass(MainWindowState &main, const QStringList &exclusions)
{
    applyKeywords(main, nullptr, KeywordMatcher(exclusions));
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
        const ReleaseRows &rows = *lists[ref.list - 1];
        if (rows.isTicked(ref.row))
            titles.append(rows.titleText(ref.row));
    }
    return titles;
}

} // namespace varnolt::SelectionPasses
