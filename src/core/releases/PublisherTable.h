#pragma once

#include <QString>

#include <array>
#include <optional>

namespace varnolt {

// One publisher list of the main window. Lists are numbered 1 to 8 (ListBox1..ListBox8);
// every walk over the lists goes in that number order. The tabs show them in tab order,
// where "Others" (tab 4) shows ListBox6 and "Wizard" (tab 5) shows ListBox5.
struct Publisher
{
    int listBox;            // 1..8
    int tab;                // 0..7
    const char16_t *tabName;
    const char16_t *countTextName; // name of the tab's count line (DHtext, ...)
    const char16_t *countEnding;   // " new Dark Horse items are selected."
    const char16_t *printCaption;  // caption of the group in the divided pull list
    const char16_t *viewMenuItem;  // View menu item that shows the tab
};

namespace PublisherTable {

inline constexpr int Count = 8;

// The eight publishers in list-box number order (index = listBox - 1).
const std::array<Publisher, Count> &byListBox();

const Publisher &forListBox(int listBox); // 1..8
const Publisher &forTab(int tab);          // 0..7
int listBoxForTab(int tab);
int tabForListBox(int listBox);

// The list a distributor heading line routes to (1..8), or nothing when the line is no
// heading. Comparison ignores case; "DC Comics" followed by one tab counts as "DC Comics".
// A line that is no heading is an item line; isHeading() tells the two apart, since a
// line such as "Comics$Wizard" passes the heading test but routes nowhere.
bool isHeading(const QString &line);
std::optional<int> routeHeading(const QString &line);

} // namespace PublisherTable
} // namespace varnolt
