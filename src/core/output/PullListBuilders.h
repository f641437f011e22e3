#pragma once

#include "core/output/ItemLine.h"

#include <QString>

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
//
// frame, when given, is text a command puts around the item part (the heading before, the
// summary after): it is written with the lines, and only when there is an item part (an
// empty one stays "").
struct ItemPartFrame
{
    QString before;
    QString after;
};
void gatherPlain(const MainWindowState &main, PrintWindow &printWindow, ItemLayout layout,
                 const ItemPartFrame &frame = {});
void gatherDivided(const MainWindowState &main, PrintWindow &printWindow, ItemLayout layout,
                   const ItemPartFrame &frame = {});

} // namespace varnolt
