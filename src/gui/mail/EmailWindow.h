#pragma once

#include "core/mail/EmailWindowState.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace varnolt {

class EditAddresses;
class EmailAlert;
class EmailSettings;
class Session;
class SmtpTransport;

// "Email Selections": sends the pull list as one plain-text message to one recipient. The
// e-mail command fills the subject and body; the user picks or types the address and presses
// Send, which checks the address and settings (a sheet when one fails) and hands the message
// to the SMTP transport, followed in the status line and a running progress bar. The window
// closes itself a second after the server accepted the message. Closing it, any way, stops a
// transfer under way and writes the address history to "Email List".
class EmailWindow : public QWidget
{
    Q_OBJECT

public:
    // session must outlive the window; the window owns transport.
    EmailWindow(Session &session, std::unique_ptr<SmtpTransport> transport,
                QWidget *parent = nullptr);
    ~EmailWindow() override;

    static constexpr int MinimumWidth = 442;
    static constexpr int MinimumHeight = 343;

    // EmailWindow.Open: loads the saved addresses into the lists and the pop-up; a list that
    // cannot be read is reported in a message box and left alone.
    void Open();

    void setSubject(const QString &text);
    void setBody(const QString &text); // carriage returns become line breaks
    QString to() const;
    QString subject() const;
    QString body() const;

    const EmailWindowState &state() const { return *m_state; }
    // The entries of the address pop-up as shown ("" stands for the separator).
    QStringList popupEntries() const;
    // The sheet shown over the window, or nullptr.
    QDialog *sheet() const { return m_sheet; }

    void PushButton1_Action(); // Send
    void ToPopup_Change(const QString &entry);
    void EditSelectAll_Action();

Q_SIGNALS:
    // The window has closed (its history is written); it is deleted next.
    void closed();
    // The OK of the settings sheet: the window has closed; the e-mail settings should open.
    void emailSettingsRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showSheet(QDialog *sheet);
    void rebuildPopup();
    void updateStatus();
    void onSent();
    void showMessageLater(const QString &heading, const QString &message);

    Session &m_session;
    std::unique_ptr<EmailWindowState> m_state;
    QLineEdit *m_mailTo;
    QToolButton *m_toPopup;
    QMenu *m_popupMenu;
    QLineEdit *m_subject;
    QPlainTextEdit *m_body;
    QLabel *m_status;
    QProgressBar *m_progress;
    QPushButton *m_send;
    QPushButton *m_cancel;
    QTimer *m_closeTimer;
    QPointer<QDialog> m_sheet;
};

} // namespace varnolt
