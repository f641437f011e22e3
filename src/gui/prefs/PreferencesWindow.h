#pragma once

#include <QWidget>

class QActionGroup;
class QCheckBox;
class QStackedWidget;
class QToolBar;

namespace varnolt {

class Session;
struct PrefsRecord;

// The window that edits the settings: five panes (General, Interface, Output, Updating,
// Email) chosen from a toolbar, the window sliding to each pane's height. There is no OK or
// Cancel: closing it (close box or Ctrl+W) applies every control (Globals::ApplyPreferences:
// the settings, the preferences file, the tax and discount factors, the totals) and emits
// settingsSaved(). Its owner (PrefsCommands) keeps at most one and remembers the pane shown
// at the close for the next opening in the run. It deletes itself when closed.
class PreferencesWindow : public QWidget
{
    Q_OBJECT

public:
    enum Pane { General, Interface, Output, Updating, Email, PaneCount };

    static constexpr int ContentWidth = 387;
    // The pane's own height: the bottom of its lowest control plus 20.
    static int paneHeight(int pane);
    static QString paneTitle(int pane);

    // A window on pane (General for a number outside the panes) with its controls loaded
    // from session.prefs; not shown yet. session must outlive it.
    PreferencesWindow(Session &session, int pane);

    // The pane the page panel shows (it changes when a slide ends).
    int currentPane() const;
    // What a toolbar item does: slide to the pane's height, then show its page and title.
    void showPane(int pane);
    // Height of the toolbar above the panes.
    int toolbarHeight() const;

    // The quit is about to write the settings: the controls become the session's settings,
    // which the quit then writes. Closing or deleting the window afterwards applies nothing.
    void keepForQuit();

Q_SIGNALS:
    // A pane's page and title are shown, its slide done.
    void paneShown(int pane);
    // Closing applied the controls: the settings, the preferences file and the totals.
    void settingsSaved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildToolbar();
    void buildGeneralPane(QWidget *page);
    void buildInterfacePane(QWidget *page);
    void buildOutputPane(QWidget *page);
    void buildUpdatingPane(QWidget *page);
    void buildEmailPane(QWidget *page);
    void loadControls();
    void storeControls(PrefsRecord &prefs) const;
    void useAuthChanged();
    void placeOnScreen();

    Session &m_session;
    QToolBar *m_toolbar = nullptr;
    QActionGroup *m_paneActions = nullptr;
    QStackedWidget *m_pages = nullptr;
    QCheckBox *m_useAuth = nullptr;
    bool m_closed = false;
};

} // namespace varnolt
