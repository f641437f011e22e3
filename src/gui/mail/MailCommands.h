#pragma once

#include "core/common/WorkerThreads.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace varnolt {

class CommandRegistry;
class EmailWindow;
class OutputCommands;
class Session;
class SmtpTransport;

// The e-mail command and the one e-mail window it fills and shows. The window's Select All is
// bound here when the window is made; the Window menu lists the main window alone.
class MailCommands : public QObject
{
    Q_OBJECT

public:
    using TransportFactory = std::function<std::unique_ptr<SmtpTransport>()>;

    // session and output (which prepares the pull list) must outlive this object.
    // OpenSysPrefs shows the e-mail settings when the settings sheet's OK asks for them; the
    // program binds it to its preferences window, and without it nothing opens.
    MailCommands(Session &session, OutputCommands &output, std::function<void()> OpenSysPrefs,
                 QObject *parent = nullptr);
    // Closes an open e-mail window (its history is written; a transfer under way is
    // cancelled) and waits until every transfer task has ended, so none outlives the program.
    ~MailCommands() override;

    // Binds ToolsEmailSelections.
    void registerCommands(CommandRegistry &menu);

    // Email Selections: the pull list as subject and body in the e-mail window, made when
    // there is none and brought to the front; the nothing-selected alert instead when no row
    // is ticked (no window is made then, and an open one keeps its texts).
    void ToolsEmailSelections_Action();

    // The open e-mail window, or nullptr.
    EmailWindow *window() const;

    // The workers that carry the e-mail windows' transfers.
    WorkerThreads &transfers() { return m_transfers; }

private:
    EmailWindow *makeWindow();

    Session &m_session;
    OutputCommands &m_output;
    std::function<void()> m_OpenSysPrefs;
    CommandRegistry *m_menu = nullptr;
    WorkerThreads m_transfers;
    TransportFactory m_makeTransport;
    QPointer<EmailWindow> m_window;
};

} // namespace varnolt
