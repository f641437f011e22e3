#include "gui/prefs/PrefsCommands.h"

#include "core/app/Session.h"
#include "gui/platform/CommandRegistry.h"

namespace varnolt {

PrefsCommands::PrefsCommands(Session &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
    connect(&session, &Session::quitStarting, this, [this] {
        if (m_window)
            m_window->keepForQuit();
    });
}

PrefsCommands::~PrefsCommands()
{
    // Unclosed, it would still apply its controls to the session when something closes it.
    delete m_window;
}

void PrefsCommands::registerCommands(CommandRegistry &menu)
{
    menu.bind(u"EditPreferences", [this] { EditPreferences_Action(); });
}

void PrefsCommands::EditPreferences_Action()
{
    open();
}

PreferencesWindow *PrefsCommands::open()
{
    if (!m_window) {
        m_window = new PreferencesWindow(m_session, m_panelValue);
        // Closed, it is gone at once, even before Qt deletes it; its pane is remembered.
        connect(m_window, &PreferencesWindow::settingsSaved, this, [this] {
            m_panelValue = m_window->currentPane();
            m_window = nullptr;
        });
        m_window->show();
    }
    m_window->raise();
    m_window->activateWindow();
    return m_window;
}

PreferencesWindow *PrefsCommands::openOnPane(PreferencesWindow::Pane pane)
{
    if (m_window)
        m_window->showPane(pane);
    else
        m_panelValue = pane;
    return open();
}

} // namespace varnolt
