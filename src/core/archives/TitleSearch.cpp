/*
 * Searches the eight publisher lists for a query and finds a stored result's row again later. find
 * records each match's title, list number, model row and code. locate uses those same four values
 * to decide which row now holds the title, or reports that none does.
 */
#include "core/archives/TitleSearch.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/ReleaseOrder.h"

namespace varnolt::TitleSearch {

QList<FindResult> find(const MainWindowState &main, const QString &query)
{
    QList<FindResult> results;
    if (query.isEmpty())
        return results;
    // The query is folded once and each title as its row is read (ReleaseRows::row); only
    // the matches are put into the order the list shows.
    const QString folded = query.toCaseFolded();
    // Reused for every list and cleared before each one. It holds model rows in file order until
    // sortAsShown puts them into the displayed order.
    QList<int> matches;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseListModel &list = main.listBox(n);
        matches.clear();
        for (int i = 0; i < list.rowCount(); ++i) {
            if (list.row(i).foldedTitle.contains(folded))
                matches.append(i);
        }
        ReleaseOrder::sortAsShown(list, matches);
        for (const int i : std::as_const(matches))
            results.append(FindResult{list.row(i).title, n, i, list.row(i).code});
    }
    return results;
}

std::optional<int> locate(const MainWindowState &main, const FindResult &result)
{
    // An out-of-range number returns nothing before main.listBox is called.
    if (result.listBox < 1 || result.listBox > PublisherTable::Count)
        return std::nullopt;
    const ReleaseListModel &list = main.listBox(result.listBox);
    const auto same = [&](int i, bool withCode) {
        const ReleaseRow &row = list.row(i);
        return row.title == result.title && (!withCode || row.code == result.code);
    };
    if (result.row >= 0 && result.row < list.rowCount() && same(result.row, true))
        return result.row;
    // Two passes are made, the first matching title and code, the second title only. For example,
    // with equal titles at rows 2 (code A) and 5 (code B) and a stored code of B, the result is
    // row 5, not 2.
    for (const bool withCode : {true, false}) {
        for (int i = 0; i < list.rowCount(); ++i) {
            if (same(i, withCode))
                return i;
        }
    }
    return std::nullopt;
}

} // namespace varnolt::TitleSearch
