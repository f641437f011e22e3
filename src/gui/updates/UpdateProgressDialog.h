#pragma once

#include "gui/updates/UpdateDialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace varnolt {

// The layout the three progress windows share: icon, bold heading, a line of explanation,
// a moving bar, a status line and a Cancel button 20 pixels from the right edge. A failure
// replaces the explanation with the reason, stops the bar and turns Cancel into Close.
class UpdateProgressDialog : public UpdateDialog
{
    Q_OBJECT

public:
    struct Layout
    {
        QString objectName;
        int width;      // the window's; it is 144 high
        int textWidth;  // heading, explanation and bar
        QString heading;
        QString explanation;
        QString status; // the status line at creation
        int statusWidth;
    };

    UpdateProgressDialog(UpdatesCommands &owner, const Layout &layout);

    QString statusText() const;
    // Whether the window shows a failure (and waits for Close).
    bool hasFailed() const { return m_failed; }

protected:
    void setStatus(const QString &text);
    void showFailure(const QString &status, const QString &reason);

private:
    QLabel *m_explanation;
    QLabel *m_status;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    bool m_failed = false;
};

} // namespace varnolt
