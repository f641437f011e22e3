#pragma once

#include <QString>

class QWidget;

namespace varnolt::test {

// A window's control of that name that shows a text: a label, or an alert's text
// (AlertText); null when it has none.
QWidget *textControl(const QWidget *window, const QString &name);

// The text that control shows, as it was given. Adds a test failure and gives "<no NAME>"
// when the window has no such control.
QString shownText(const QWidget *window, const QString &name);

} // namespace varnolt::test
