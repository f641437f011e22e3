#pragma once

#include "core/archives/FindResult.h"

#include <QList>
#include <QString>

#include <optional>

namespace varnolt {

class MainWindowState;

// The find window's search over the eight publisher lists, and the check that a stored
// result still names the row it was found in.
namespace TitleSearch {

// Every row whose title contains query, ignoring case (a plain substring: spaces count, no
// wildcards), in list-box number order (ListBox1..ListBox8, so "Wizard" before "Others") and
// within a list in the order the list shows its rows. An empty query finds nothing.
QList<FindResult> find(const MainWindowState &main, const QString &query);

// The row of result's list that holds its title now: the stored row when it still holds
// that title and code; else, since the list has been reloaded or changed, the first row
// with the same title and code, then the first with the same title. Nothing when the list
// number is out of range or the title is no longer in that list.
std::optional<int> locate(const MainWindowState &main, const FindResult &result);

} // namespace TitleSearch
} // namespace varnolt
