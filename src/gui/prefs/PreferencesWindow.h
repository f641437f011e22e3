#pragma once

#include <QWidget>

class QActionGroup;
class QCheckBox;
class QStackedWidget;
class QToolBar;

namespace varnolt {

class Session;

// The window that edits the settings: five panes (General, Interface, Output, Updating,
// Email) chosen from a toolbar, the window sliding to each pane's height. There is no OK or
// Cancel: closing it (close box or Ctrl+W) stores every control into session.prefs, writes
// the preferences file, recomputes the tax and discount factors, recounts the totals and
// emits settingsSaved(); the pane shown then is the one the next opening in this run shows. One window per session at most; it deletes itself when closed.
class PreferencesWindow : public QWidget
{
    Q_OBJECT

public:
    enum Pane { General, Interface, Output, Updating, Email, PaneCount };

    static constexpr int ContentWidth = 387;
    // The pane's own height: the bottom of its lowest control plus 20.
    static int paneHeight(int pane);
    static QString paneTitle(int pane);

    // The Preferences command: brings the open window to the front, or creates one on the
    // pane remembered for the run, loads the controls from session.prefs and shows it.
    static PreferencesWindow *open(Session &session);
    // Opens the window on pane, or slides the open window to it.
    static PreferencesWindow *openOnPane(Session &session, Pane pane);
    // The open window of session, or nullptr.
    static PreferencesWindow *find(const Session &session);

    // The pane the page panel shows (it changes when a slide ends).
    int currentPane() const;
    // What a toolbar item does: slide to the pane's height, then show its page and title.
    void showPane(int pane);
    // Height of the toolbar above the panes.
    int toolbarHeight() const;

Q_SIGNALS:
    // A pane's page and title are shown, its slide done.
    void paneShown(int pane);
    // Closing stored the controls, wrote the preferences file and recounted the totals.
    void settingsSaved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit PreferencesWindow(Session &session);

    void buildToolbar();
    void buildGeneralPane(QWidget *page);
    void buildInterfacePane(QWidget *page);
    void buildOutputPane(QWidget *page);
    void buildUpdatingPane(QWidget *page);
    void buildEmailPane(QWidget *page);
    void loadControls();
    void storeControls();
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
