#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace varnolt::test {

// Presses and releases a key the way a person's key arrives: at the widget that has the
// keyboard focus (or the active window itself, when nothing in it takes the focus), which
// gets the shortcut override first and then the key, unless a shortcut took it. Adds a test
// failure and sends nothing when no window is active.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text, one key per character, the same way.
void typeKeys(const QString &text);

// Shows window and makes it the active window, as a click on it does; adds a test failure
// when it does not become active.
void activate(QWidget *window);

// Activates widget's window and gives widget the focus, as a click into it does; adds a test
// failure when it does not get the focus.
void focusOn(QWidget *widget);

} // namespace varnolt::test
