#pragma once

#include "gui/widgets/AlertSheet.h"

namespace varnolt {

// A message the program reports (a file that could not be written, a refused file, a mail
// server's error), in the program's alert: its first sentence (up to the first sentence end
// or line break) is the bold heading and the rest the message, so every word of the text
// stays as it was. A window of its own with an OK button that Return and Escape press.
class MessageAlert : public AlertSheet
{
    Q_OBJECT

public:
    explicit MessageAlert(const QString &text, QWidget *parent = nullptr);

    struct Parts
    {
        QString heading;
        QString message;
    };
    static Parts split(const QString &text);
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
