#pragma once

#include <QStringView>

class QWidget;

namespace varnolt {

// The Edit menu's Undo, Cut, Copy, Paste and Clear, done the way the toolkit's text fields
// do them on the field that has the keyboard focus: a line edit, a text edit or a plain text
// edit. Elsewhere they are unavailable.
namespace TextEditCommands {

// Whether the item (EditUndo, EditCut, EditCopy, EditPaste, EditClear) is one of these.
bool handles(QStringView itemName);
// Whether the command can act on the widget now (it has the text, the selection, the
// clipboard content and the write access the command needs).
bool canPerform(QStringView itemName, const QWidget *focus);
// Carries the command out; false when it cannot act.
bool perform(QStringView itemName, QWidget *focus);

} // namespace TextEditCommands
} // namespace varnolt
