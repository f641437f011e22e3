#pragma once

#include <QStringList>

namespace varnolt {

class KeywordMatcher;
class MainWindowState;
class TitleOrder;

// The walks over the eight publisher lists that tick and untick by keywords and titles. Each
// list gets its new ticks in one setTicks() call (one dataChanged, never the user-tick
// signal).
namespace SelectionPasses {

// One walk per list, each title read once for both of the matcher's lists: a row ends ticked
// when (it was ticked or a favorite matches) and no exclusion matches, which is exactly
// "favorites tick, then exclusions untick". A one-list matcher's keywords are exclusions.
void applyKeywords(MainWindowState &main, const KeywordMatcher &keywords);

// The favorites pass and the exclusion pass that always follows it: ticks every row whose
// title contains a favorites keyword (ignoring case), then unticks every row whose title
// contains an exclusion keyword. Never unticks by a favorite, never ticks by an exclusion; an
// exclusion wins over a favorite and a hand tick. An empty keyword matches nothing.
void selectFavorites(MainWindowState &main, const QStringList &favorites,
                     const QStringList &exclusions);

// The two passes one at a time (the favorites manager's chain runs them so): the first only
// ticks the rows whose title contains a favorites keyword, the second only unticks those whose
// title contains an exclusion keyword.
void favoritesPass(MainWindowState &main, const QStringList &favorites);
void exclusionPass(MainWindowState &main, const QStringList &exclusions);

// Ticks every row whose title equals one of titles as a whole text, ignoring case; never
// unticks.
void tickEqualTitles(MainWindowState &main, const QStringList &titles);

// The entries of titles that equal no row's title (ignoring case), in their order.
QStringList titlesNotShown(const MainWindowState &main, const QStringList &titles);

// The titles of the ticked rows, one per ticked row, in title order.
QStringList tickedTitles(const MainWindowState &main, TitleOrder &order);

} // namespace SelectionPasses
} // namespace varnolt
