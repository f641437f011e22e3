/*
 * Composes and sends the selections by e-mail through To, Subject and Body fields, a pop-up of
 * saved addresses, a status line with a progress bar, and Cancel and Send. EmailWindowState holds
 * the address lists and the transport and does the sending. The window calls its open, send and
 * close and follows its statusChanged, messageSent and sendFailed signals. Problems found before
 * sending open one sheet, recorded in m_sheet, or a message box deferred to the next event-loop
 * turn. After a send the Sent sound plays and a one-second timer closes the window; every close
 * event passes through the state's close and then emits closed.
 */
#include "gui/mail/EmailWindow.h"

#include "core/app/Session.h"
#include "core/mail/EmailAddress.h"
#include "core/mail/SmtpTransport.h"
#include "gui/mail/EditAddresses.h"
#include "gui/mail/EmailAlert.h"
#include "gui/mail/EmailSettings.h"
#include "gui/widgets/SystemFont.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace varnolt {

namespace {

// Labels are right-aligned, so each one ends against the column of fields to its right.
QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Matched without regard to case in ToPopup_Change, so a saved address that equals this text
// ignoring case opens the editor instead of filling the To field.
const QString EditEntry = QStringLiteral("Edit...");

} // namespace

EmailWindow::EmailWindow(Session &session, std::unique_ptr<SmtpTransport> transport,
                         QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_session(session)
    , m_state(std::make_unique<EmailWindowState>(session.paths.emailListFile(), std::move(transport)))
{
    setObjectName(QStringLiteral("EmailWindow"));
    setWindowTitle(QStringLiteral("Email Selections"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_mailTo = new QLineEdit(this);
    m_mailTo->setObjectName(QStringLiteral("MailTo"));
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("ToPopupMenu"));
    m_toPopup = new QToolButton(this);
    m_toPopup->setObjectName(QStringLiteral("ToPopup"));
    m_toPopup->setArrowType(Qt::DownArrow);
    m_toPopup->setPopupMode(QToolButton::InstantPopup);
    m_toPopup->setMenu(m_popupMenu);
    m_toPopup->setFixedSize(21, 20);
    // The arrow is the whole button; the menu's own indicator would draw a second one.
    m_toPopup->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    m_toPopup->setToolTip(QStringLiteral("Saved addresses"));
    // The chosen action's text is handed over; the separator cannot be triggered, so only an
    // address or the Edit entry arrives.
    connect(m_popupMenu, &QMenu::triggered, this, [this](QAction *action) {
        ToPopup_Change(action->text());
    });

    m_subject = new QLineEdit(this);
    m_subject->setObjectName(QStringLiteral("Subject"));
    m_body = new QPlainTextEdit(this);
    m_body->setObjectName(QStringLiteral("Body"));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusText"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFont(SystemFont::sized(m_status->font(), SystemFont::SmallPoints));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("PushButton2"));
    m_cancel->setAutoDefault(false);
    m_send = new QPushButton(QStringLiteral("Send"), this);
    m_send->setObjectName(QStringLiteral("PushButton1"));
    m_send->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_send, &QPushButton::clicked, this, &EmailWindow::PushButton1_Action);
    // Send is the default button: Return in a one-line field presses it.
    connect(m_mailTo, &QLineEdit::returnPressed, this, &EmailWindow::PushButton1_Action);
    connect(m_subject, &QLineEdit::returnPressed, this, &EmailWindow::PushButton1_Action);

    // A single one-second shot, started by onSent and stopped by closeEvent.
    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("Timer1"));
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(1000);
    connect(m_closeTimer, &QTimer::timeout, this, &QWidget::close);

    auto *toRow = new QHBoxLayout;
    toRow->setSpacing(4);
    toRow->addWidget(m_mailTo);
    toRow->addWidget(m_toPopup);
    toRow->addStretch(1);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(label(QStringLiteral("StaticText2"), QStringLiteral("To:"), this), 0, 0);
    grid->addLayout(toRow, 0, 1);
    grid->addWidget(label(QStringLiteral("StaticText3"), QStringLiteral("Subject:"), this), 1, 0);
    grid->addWidget(m_subject, 1, 1);
    QLabel *bodyLabel = label(QStringLiteral("StaticText5"), QStringLiteral("Body:"), this);
    bodyLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(bodyLabel, 2, 0);
    grid->addWidget(m_body, 2, 1);
    grid->setRowStretch(2, 1);

    auto *statusColumn = new QVBoxLayout;
    statusColumn->setSpacing(2);
    statusColumn->addWidget(m_status);
    statusColumn->addWidget(m_progress);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(statusColumn, 1);
    bottom->addSpacing(12);
    bottom->addWidget(m_cancel, 0, Qt::AlignBottom);
    bottom->addWidget(m_send, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 14);
    layout->setSpacing(10);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);

    setMinimumSize(MinimumWidth, MinimumHeight);
    // The window opens at its minimum size, which is also the size the To field width is measured
    // at below.
    resize(MinimumWidth, MinimumHeight);
    // The To field and its pop-up keep the place they have at the window's smallest size,
    // the pop-up ending where the Subject field ends; only the fields below them widen.
    ensurePolished();
    // Activating the layout gives the fields their real geometry now, before the window is shown.
    // Without that, the Subject width read next would not be the laid-out width.
    layout->activate();
    // For example, a 300-pixel Subject field gives 300 - 4 spacing - 21 pop-up = 275 pixels. The
    // fixed width leaves the row's stretch to take any extra width.
    m_mailTo->setFixedWidth(m_subject->width() - toRow->spacing() - m_toPopup->width());

    connect(m_state.get(), &EmailWindowState::statusChanged, this, &EmailWindow::updateStatus);
    connect(m_state.get(), &EmailWindowState::messageSent, this, &EmailWindow::onSent);
    connect(m_state.get(), &EmailWindowState::sendFailed, this, &EmailWindow::showMessageLater);
    // Status and pop-up are set up before Open loads anything, so the pop-up button usually starts
    // disabled.
    updateStatus();
    rebuildPopup();
}

EmailWindow::~EmailWindow()
{
    // A window deleted without a close (the end of the program) still writes its history.
    m_state->close();
}

void EmailWindow::Open()
{
    // open returns an error text, empty on success; the pop-up is rebuilt either way, from
    // whatever the lists now hold.
    const QString error = m_state->open();
    rebuildPopup();
    if (!error.isEmpty())
        showMessageLater(QStringLiteral("Your saved addresses could not be read."), error);
}

void EmailWindow::setSubject(const QString &text)
{
    m_subject->setText(text);
}

void EmailWindow::setBody(const QString &text)
{
    QString plain = text;
    // CR-LF pairs are replaced first, so each pair becomes one newline rather than two. For
    // example, "a\r\nb\rc" becomes "a\nb\nc".
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    m_body->setPlainText(plain);
}

QString EmailWindow::to() const
{
    return m_mailTo->text();
}

QString EmailWindow::subject() const
{
    return m_subject->text();
}

QString EmailWindow::body() const
{
    return m_body->toPlainText();
}

QStringList EmailWindow::popupEntries() const
{
    QStringList entries;
    // Separators appear as empty strings so positions match the menu. For example, two addresses
    // give [first, second, "", "Edit..."].
    for (const QAction *action : m_popupMenu->actions())
        entries << (action->isSeparator() ? QString() : action->text());
    return entries;
}

void EmailWindow::PushButton1_Action()
{
    // Send does nothing while the state is busy or while m_sheet holds a sheet.
    if (m_state->isBusy() || m_sheet)
        return;
    // The field shows the text without blanks also when a check then fails.
    m_mailTo->setText(EmailAddress::removeBlanks(m_mailTo->text()));
    using Problem = EmailSendPlan::Problem;
    // The state receives the cleaned To text together with the preferences and the current time,
    // and it reports the first problem it finds.
    const Problem problem = m_state->send(m_mailTo->text(), m_subject->text(), body(),
                                          m_session.prefs, QDateTime::currentDateTime());
    switch (problem) {
    case Problem::None:
    // Nothing to show here: the state's signals drive the status line and the result.
    case Problem::Busy:
        break;
    case Problem::RecipientInvalid:
        showSheet(new EmailAlert(this));
        break;
    case Problem::SenderMissing:
    // Both sender problems show the same sheet with the Preferences message.
    case Problem::SenderInvalid: {
        auto *alert = new EmailAlert(this);
        alert->setMessageText(EmailAlert::PreferencesMessage);
        showSheet(alert);
        break;
    }
    case Problem::ServerMissing: {
        auto *settings = new EmailSettings(this);
        // Closing comes first, so closed is emitted from closeEvent before emailSettingsRequested.
        connect(settings, &QDialog::accepted, this, [this] {
            close();
            Q_EMIT emailSettingsRequested();
        });
        showSheet(settings);
        break;
    }
    // No sheet for a bad server, only a deferred message box whose heading is built from the
    // server field's value.
    case Problem::ServerInvalid:
        showMessageLater(EmailSendPlan::serverProblemHeading(m_session.prefs.SMTPServerFieldValue),
                         EmailSendPlan::serverProblem());
        break;
    }
}

void EmailWindow::showSheet(QDialog *sheet)
{
    // QDialog::open shows the sheet window-modal and returns at once; m_sheet keeps Send from
    // running again meanwhile.
    m_sheet = sheet;
    sheet->open();
}

void EmailWindow::ToPopup_Change(const QString &entry)
{
    // Any other entry replaces the To text completely.
    if (entry.compare(EditEntry, Qt::CaseInsensitive) != 0) {
        m_mailTo->setText(entry);
        return;
    }
    // The editor works on the same address lists the state holds, so rebuildPopup sees a saved
    // edit straight away.
    auto *editor = new EditAddresses(m_state->addressLists(), m_session.paths.emailListFile(),
                                     m_session.feedback(), this);
    // The pop-up is rebuilt before any failure is reported, so it shows what the lists now hold.
    connect(editor, &EditAddresses::saved, this, [this](const QString &error) {
        rebuildPopup();
        if (!error.isEmpty())
            showMessageLater(QStringLiteral("Your saved addresses could not be saved."), error);
    });
    showSheet(editor);
}

void EmailWindow::EditSelectAll_Action()
{
    // Each field keeps its own selection, so all three end up fully selected.
    m_mailTo->selectAll();
    m_subject->selectAll();
    m_body->selectAll();
}

void EmailWindow::rebuildPopup()
{
    m_popupMenu->clear();
    const EmailAddressLists &lists = m_state->addressLists();
    // Without a pop-up the menu stays empty and the button is disabled below. Otherwise the menu
    // lists each address, then a separator, then the Edit entry.
    if (lists.hasPopup()) {
        for (const QString &address : lists.addresses())
            m_popupMenu->addAction(address);
        m_popupMenu->addSeparator();
        m_popupMenu->addAction(EditEntry);
    }
    m_toPopup->setEnabled(!m_popupMenu->isEmpty());
}

void EmailWindow::updateStatus()
{
    m_status->setText(m_state->statusText());
    const bool busy = m_state->isBusy();
    // A maximum of 0 makes the bar run without a value.
    m_progress->setRange(0, busy ? 0 : 100);
    m_progress->setValue(0);
    // Send is disabled while busy, matching the busy check at the top of PushButton1_Action.
    m_send->setEnabled(!busy);
}

void EmailWindow::onSent()
{
    // This sound plays whatever the sounds setting says.
    m_session.feedback().player().play(Sound::SentSound);
    // The timer leaves a second for the status line to be read before the window closes.
    m_closeTimer->start();
}

void EmailWindow::showMessageLater(const QString &heading, const QString &message)
{
    // The message box waits in an event loop of its own; shown from the next turn, nothing of
    // this window is on the stack if the window closes meanwhile. It stands over this window
    // while there is one, and puts it back in front after OK.
    Session *session = &m_session;
    // The QPointer turns null if the window is deleted first, and the box is then shown with no
    // window. The session, as context object, must still exist for the call to run.
    QTimer::singleShot(0, session, [session, heading, message, window = QPointer<EmailWindow>(this)] {
        session->prompter().showMessage(heading, message, window.data());
    });
}

void EmailWindow::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+W, and Escape as the Cancel button, close the window.
    if ((event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier))
        || (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EmailWindow::closeEvent(QCloseEvent *event)
{
    // Stopping the timer keeps a pending timed close from following a close that came from
    // elsewhere.
    m_closeTimer->stop();
    QString error;
    // close reports failure by returning false with the reason in error; the reason is shown once
    // the window is gone.
    if (!m_state->close(&error))
        showMessageLater(QStringLiteral("The addresses you sent to could not be saved."), error);
    QWidget::closeEvent(event);
    // Emitted on every close event, after the base handling.
    Q_EMIT closed();
}

} // namespace varnolt
