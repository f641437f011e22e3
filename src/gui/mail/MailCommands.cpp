/*
 * Makes the single e-mail window for the Email Selections command, reuses it while it is open, and
 * owns the worker pool that its transfers run on. The command asks the output commands for the
 * pull list and makes the window on first use. Making it wires the window's close and settings
 * signals and its Select All binding, then loads its addresses. The command then fills the window
 * and brings it to the front. m_window is cleared when the window closes, so the next command
 * builds a new window.
 */
#include "gui/mail/MailCommands.h"

#include "core/mail/CurlSmtpTransport.h"
#include "gui/mail/EmailWindow.h"
#include "gui/output/OutputCommands.h"
#include "gui/platform/CommandRegistry.h"

#include <QThread>

namespace varnolt {

MailCommands::MailCommands(Session &session, OutputCommands &output,
                           std::function<void()> OpenSysPrefs, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_output(output)
    , m_OpenSysPrefs(std::move(OpenSysPrefs))
    // The name the workers carry in the system's thread list.
    , m_transfers(QStringLiteral("SMTP transfers"), QThread::idealThreadCount())
    , m_makeTransport([this] { return std::make_unique<CurlSmtpTransport>(m_transfers); })
{
}

MailCommands::~MailCommands()
{
    // Closing before deleting runs the window's closeEvent, which writes its history and cancels
    // its transfer; only then can waitForDone return promptly.
    if (EmailWindow *window = m_window) {
        window->close();
        delete window;
    }
    // The window's close cancelled its transfer, which then ends at once.
    m_transfers.waitForDone();
}

EmailWindow *MailCommands::window() const
{
    return m_window;
}

void MailCommands::registerCommands(CommandRegistry &menu)
{
    m_menu = &menu;
    menu.bind(u"ToolsEmailSelections", [this] { ToolsEmailSelections_Action(); });
}

void MailCommands::ToolsEmailSelections_Action()
{
    const PullListEmail email = m_output.email();
    // Returning here leaves any open window and its texts untouched.
    if (email.nothingSelected)
        return;
    EmailWindow *window = m_window ? m_window.data() : makeWindow();
    window->setSubject(email.subject);
    window->setBody(email.body);
    window->show();
    window->raise();
    window->activateWindow();
}

EmailWindow *MailCommands::makeWindow()
{
    m_window = new EmailWindow(m_session, m_makeTransport());
    // Closed, it is gone at once for the commands, even before Qt deletes it.
    connect(m_window, &EmailWindow::closed, this, [this] { m_window = nullptr; });
    connect(m_window, &EmailWindow::emailSettingsRequested, this, [this] {
        if (m_OpenSysPrefs)
            m_OpenSysPrefs();
    });
    // Select All is bound only if registerCommands ran first; the handler captures the window
    // itself rather than this.
    if (m_menu) {
        EmailWindow *window = m_window;
        m_menu->bindWindowHandler(window, u"EditSelectAll", [window] { window->EditSelectAll_Action(); });
    }
    // Open runs after the connections, so a close during loading still clears m_window.
    m_window->Open();
    return m_window;
}

} // namespace varnolt
