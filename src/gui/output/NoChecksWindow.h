#pragma once

#include "core/output/PullListPreparation.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace varnolt {

class Session;

// The alert a pull-list command shows when nothing is ticked: the program icon, a bold
// heading, a message and "OK". There is at most one: a command that finds nothing while it is
// open sets its own texts on it and brings it to the front. Closing it ends it; the next
// empty command makes a new one. Ctrl+W only beeps, and no key is consumed.
class NoChecksWindow : public QDialog
{
    Q_OBJECT

public:
    // The open alert, or nullptr.
    static NoChecksWindow *find();
    // Sets the command's texts on the open alert, or on a new one (window-modal on parent
    // when given), and shows it without waiting. Returns the alert.
    static NoChecksWindow *showFor(Session &session, PullListCommand command,
                                   QWidget *parent = nullptr);

    NoChecksWindow(Session &session, QWidget *parent = nullptr);

    void setTexts(const QString &heading, const QString &message);
    QString headingText() const;
    QString messageText() const;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Session &m_session;
    QLabel *m_heading;
    QLabel *m_message;
    QPushButton *m_ok;
    bool m_closed = false;
};

} // namespace varnolt
