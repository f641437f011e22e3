#pragma once

#include "gui/updates/UpdateDialog.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace varnolt {

class HttpFetcher;

// "Data File Status": a sheet of the main window that fetches the maker's status notes as it
// opens and shows them as plain text. OK and Ctrl+W close it; closing drops the request.
class StatusCheck : public UpdateWindow<QDialog>
{
    Q_OBJECT

public:
    explicit StatusCheck(UpdatesCommands &owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void abandon() override;

private:
    void TCPSocket1_Connected();
    void TCPSocket1_PageReceived(const QByteArray &body);
    void failed(const QString &reason);

    QPlainTextEdit *m_textField;
    QLabel *m_state;
    QProgressBar *m_bar;
    HttpFetcher *m_socket;
};

} // namespace varnolt
