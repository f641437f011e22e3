#pragma once

#include "core/output/ItemLine.h"

namespace varnolt {

class Session;

// The eight pull-list builders. Each empties PrintWindow.OutputField first and leaves in it
// exactly the item part of the pull list: every line ended by a carriage return, or "" when
// no row of the eight publisher lists is ticked. They read the lists in list-box number
// order (1 Dark Horse ... 5 Wizard, 6 Others ... 8 Related) and change nothing in them.
//
// Plain builders: all ticked lines of all publishers in one list sorted by line text (the
// order of PrintWindow::sort), staged in PrintWindow.DataListBox.
// Divided builders: for each publisher with a ticked row, in list-box number order, a
// carriage return, the caption ("DARK HORSE", ...), a carriage return, then its lines in the
// order the list shows them; staged in PrintWindow.ListBox[N] with the flags CheckBox[N].
void gatherPlain(Session &session, ItemLayout layout);
void gatherDivided(Session &session, ItemLayout layout);

namespace Globals {

void GatherItems(Session &session);
void GatherItemsWithPrice(Session &session);
void GatherItemsWithCode(Session &session);
void GatherItemsWithPriceAndCode(Session &session);

void GatherItemsDivided(Session &session);
void GatherItemsDividedWithPrice(Session &session);
void GatherItemsDividedWithCode(Session &session);
void GatherItemsDividedWithPriceAndCode(Session &session);

} // namespace Globals
} // namespace varnolt
