/*
 * Builds a fixed-size sheet of the main window holding a read-only text area, a state label, a
 * progress bar and OK, and starts fetching the status notes in the constructor. The fetcher's
 * signals drive the view: connecting sets the bar moving, a received body becomes plain text
 * through StatusNotes, and a failure shows the reason. Both endings stop the bar. abandon()
 * disconnects and aborts the fetch as the window closes.
 */
#include "gui/updates/StatusCheck.h"

#include "core/updates/HttpFetcher.h"
#include "core/updates/StatusNotes.h"
#include "gui/updates/UpdateDialogParts.h"
#include "gui/updates/UpdatesCommands.h"
#include "gui/widgets/SystemFont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace varnolt {

StatusCheck::StatusCheck(UpdatesCommands &owner)
    : UpdateWindow<QDialog>(owner)
    , m_socket(new HttpFetcher(*owner.context().network, this))
{
    using namespace UpdateDialogParts;
    setParent(owner.context().sheetParent, Qt::Sheet);
    setObjectName(QStringLiteral("StatusCheck"));
    // Deleted on close, after abandon() has aborted the fetcher, which goes with it as a child.
    setAttribute(Qt::WA_DeleteOnClose);
    // With no sheet parent there is no window to be modal to, so the whole application is blocked
    // instead.
    setWindowModality(owner.context().sheetParent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Data File Status"));
    setFixedSize(400, 239);

    m_textField = new QPlainTextEdit(QStringLiteral("One moment, please..."), this);
    m_textField->setObjectName(QStringLiteral("TextField"));
    m_textField->setReadOnly(true);
    m_textField->setGeometry(20, 14, 360, 165);
    m_textField->setFont(SystemFont::sized(m_textField->font(), SystemFont::SmallPoints));

    m_state = new QLabel(QStringLiteral("Checking status..."), this);
    m_state->setObjectName(QStringLiteral("StaticText1"));
    m_state->setTextFormat(Qt::PlainText);
    m_state->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_state->setFont(SystemFont::sized(m_state->font(), SystemFont::SmallPoints));
    m_state->setGeometry(20, 187, 150, 20);
    m_bar = movingBar(this);
    m_bar->setGeometry(20, 209, 95, 12);
    // Created moving and stopped at once, so it stays still until TCPSocket1_Connected() sets the
    // busy range again.
    stopBar(m_bar);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("PushButton1"));
    ok->setAutoDefault(false);
    ok->setGeometry(308, 199, 72, 20);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    // Timeout and deadline come from the shared timings; the byte cap is the notes' own maximum.
    m_socket->setTimeout(owner.context().timings.requestTimeoutMs);
    m_socket->setDeadline(owner.context().timings.requestDeadlineMs);
    m_socket->setMaxBytes(StatusNotes::MaxNotesBytes);
    connect(m_socket, &HttpFetcher::connected, this, &StatusCheck::TCPSocket1_Connected);
    connect(m_socket, &HttpFetcher::succeeded, this, &StatusCheck::TCPSocket1_PageReceived);
    connect(m_socket, &HttpFetcher::failed, this, &StatusCheck::failed);
    m_socket->get(owner.context().urls.notesFile());
}

void StatusCheck::abandon()
{
    // Disconnecting before the abort keeps any signal the abort raises from reaching this closing
    // window.
    m_socket->disconnect(this);
    m_socket->abort();
}

void StatusCheck::TCPSocket1_Connected()
{
    m_bar->setRange(0, 0);
}

void StatusCheck::TCPSocket1_PageReceived(const QByteArray &body)
{
    m_textField->setPlainText(StatusNotes::text(body));
    m_state->setText(QStringLiteral("Finished."));
    UpdateDialogParts::stopBar(m_bar);
}

void StatusCheck::failed(const QString &reason)
{
    m_textField->setPlainText(QStringLiteral("The status notes could not be fetched.\n\n") + reason);
    m_state->setText(QStringLiteral("Failed."));
    UpdateDialogParts::stopBar(m_bar);
}

void StatusCheck::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier)) {
        // Unlike the update alerts, Ctrl+W closes this window.
        close();
        return;
    }
    UpdateWindow<QDialog>::keyPressEvent(event);
}

} // namespace varnolt
