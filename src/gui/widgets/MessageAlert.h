#pragma once

#include "gui/widgets/AlertSheet.h"

namespace varnolt {

// A message the program reports (a file that could not be written, a refused file, a mail
// server's error), in the program's alert: the heading and the message as the caller gives
// them. A window of its own with an OK button that Return and Escape press.
class MessageAlert : public AlertSheet
{
    Q_OBJECT

public:
    MessageAlert(const QString &heading, const QString &message, QWidget *parent = nullptr);

    // A command for a terminal that the message leads up to, on a line of its own below it
    // ("Command"), in a fixed-pitch font, selectable with the mouse and the keyboard and
    // copied whole as it is; the alert widens to hold it on one line, as far as the screen
    // allows, and beyond that it goes on at the start of the next. Empty: none.
    void setCommand(const QString &command);
};

// The save dialog's question when the chosen file exists. "Replace" accepts; "Cancel", the
// default button, and Escape reject, so Return never overwrites a file by accident.
class ReplaceAlert : public AlertSheet
{
    Q_OBJECT

public:
    explicit ReplaceAlert(const QString &path, QWidget *parent = nullptr);
};

} // namespace varnolt
