#pragma once

#include "core/output/ItemLine.h"

namespace varnolt {

class MainWindowState;
class PrintWindow;

// The pull-list builders (Globals.GatherItems ... GatherItemsDividedWithPriceAndCode are these
// with a layout). Each empties PrintWindow.OutputField first and leaves in it exactly the item
// part of the pull list: every line ended by a carriage return, or "" when no row of the eight
// publisher lists is ticked. They read the lists in list-box number order (1 Dark Horse ...
// 5 Wizard, 6 Others ... 8 Related) and change nothing in them.
//
// Plain builders: all ticked lines of all publishers in one list sorted by line text
// (TextOrder), staged in PrintWindow.DataListBox.
// Divided builders: for each publisher with a ticked row, in list-box number order, a
// carriage return, the caption ("DARK HORSE", ...), a carriage return, then its lines in the
// order the list shows them; staged in PrintWindow.ListBox[N] with the flags CheckBox[N].
void gatherPlain(const MainWindowState &main, PrintWindow &printWindow, ItemLayout layout);
void gatherDivided(const MainWindowState &main, PrintWindow &printWindow, ItemLayout layout);

} // namespace varnolt
