/*
 * Carries out the Edit menu's text commands on the focused field. The item name is first turned
 * into a Command. canPerform casts the focus widget to each supported field type in turn and asks
 * for its state. perform runs canPerform again before acting, so a command that is unavailable at
 * that moment is never carried out. A null or other focus widget fails every cast and yields
 * false.
 */
#include "gui/app/TextEditCommands.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace varnolt::TextEditCommands {

namespace {

enum class Command { None, Undo, Cut, Copy, Paste, Clear };

// Exact, case-sensitive match; any other name is None, which every check answers with false.
Command commandOf(QStringView name)
{
    if (name == u"EditUndo")
        return Command::Undo;
    if (name == u"EditCut")
        return Command::Cut;
    if (name == u"EditCopy")
        return Command::Copy;
    if (name == u"EditPaste")
        return Command::Paste;
    if (name == u"EditClear")
        return Command::Clear;
    return Command::None;
}

// What a line edit can do: the password field hides its text from Cut and Copy.
bool lineEditCan(Command c, const QLineEdit *e)
{
    // Cut and Copy are offered only in Normal echo mode; Undo, Paste and Clear do not depend on
    // it.
    const bool open = e->echoMode() == QLineEdit::Normal;
    switch (c) {
    case Command::Undo: return !e->isReadOnly() && e->isUndoAvailable();
    case Command::Cut: return open && !e->isReadOnly() && e->hasSelectedText();
    case Command::Copy: return open && e->hasSelectedText();
    case Command::Paste: return !e->isReadOnly();
    case Command::Clear: return !e->isReadOnly() && e->hasSelectedText();
    case Command::None: return false;
    }
    return false;
}

template<typename Edit>
bool textEditCan(Command c, const Edit *e)
{
    // The selection is read from the field's current cursor; without one, Cut, Copy and Clear are
    // off.
    const bool selection = e->textCursor().hasSelection();
    switch (c) {
    case Command::Undo: return !e->isReadOnly() && e->document()->isUndoAvailable();
    case Command::Cut: return !e->isReadOnly() && selection;
    case Command::Copy: return selection;
    case Command::Paste: return !e->isReadOnly() && e->canPaste();
    case Command::Clear: return !e->isReadOnly() && selection;
    case Command::None: return false;
    }
    return false;
}

template<typename Edit>
void textEditDo(Command c, Edit *e)
{
    switch (c) {
    case Command::Undo: e->undo(); break;
    case Command::Cut: e->cut(); break;
    case Command::Copy: e->copy(); break;
    case Command::Paste: e->paste(); break;
    // textCursor() returns a copy, but the copy still edits the field's document, so this removes
    // the visible selection.
    case Command::Clear: e->textCursor().removeSelectedText(); break;
    case Command::None: break;
    }
}

} // namespace

bool handles(QStringView itemName)
{
    return commandOf(itemName) != Command::None;
}

bool canPerform(QStringView itemName, const QWidget *focus)
{
    const Command c = commandOf(itemName);
    if (auto *e = qobject_cast<const QLineEdit *>(focus))
        return lineEditCan(c, e);
    if (auto *e = qobject_cast<const QTextEdit *>(focus))
        return textEditCan(c, e);
    if (auto *e = qobject_cast<const QPlainTextEdit *>(focus))
        return textEditCan(c, e);
    return false;
}

bool perform(QStringView itemName, QWidget *focus)
{
    if (!canPerform(itemName, focus))
        return false;
    const Command c = commandOf(itemName);
    if (auto *e = qobject_cast<QLineEdit *>(focus)) {
        switch (c) {
        case Command::Undo: e->undo(); break;
        case Command::Cut: e->cut(); break;
        case Command::Copy: e->copy(); break;
        case Command::Paste: e->paste(); break;
        // canPerform has already required a selection, so del() removes that selection rather than
        // one character.
        case Command::Clear: e->del(); break;
        case Command::None: break;
        }
    } else if (auto *e = qobject_cast<QTextEdit *>(focus)) {
        textEditDo(c, e);
    } else if (auto *e = qobject_cast<QPlainTextEdit *>(focus)) {
        textEditDo(c, e);
    }
    return true;
}

} // namespace varnolt::TextEditCommands
