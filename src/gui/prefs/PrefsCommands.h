#pragma once

#include "gui/prefs/PreferencesWindow.h"

#include <QObject>
#include <QPointer>

namespace varnolt {

class CommandRegistry;
class Session;

// The Preferences command and the one preferences window it opens. The pane shown when the
// window last closed is the one the next opening shows, for the rest of the run. A window
// open when the quit starts gives its edits to the settings the quit writes, and goes with
// this object: it never outlives the session it edits.
class PrefsCommands : public QObject
{
    Q_OBJECT

public:
    // session must outlive this object.
    explicit PrefsCommands(Session &session, QObject *parent = nullptr);
    ~PrefsCommands() override;

    // Binds EditPreferences.
    void registerCommands(CommandRegistry &menu);

    // The Preferences command: brings the open window to the front, or makes one on the
    // remembered pane and shows it.
    void EditPreferences_Action();
    PreferencesWindow *open();
    // Opens the window on pane, or slides the open window to it (the system's e-mail
    // settings are our own Email pane).
    PreferencesWindow *openOnPane(PreferencesWindow::Pane pane);

    // The open window, or nullptr.
    PreferencesWindow *window() const { return m_window; }

private:
    Session &m_session;
    QPointer<PreferencesWindow> m_window;
    int m_panelValue = PreferencesWindow::General; // PanelValue
};

} // namespace varnolt
