#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace varnolt {

class CommandRegistry;
class CurrentList;
class Session;

// The selection engine's commands and its window: "Show Selection Summary" (the Current
// Selections window, shown or hidden, with the item's caption following it) and "Select All
// Favorites" (the favorites pass and recount). Owns the one Current Selections window: it is
// made hidden, beside the main window, by the first recount (and again after it was closed)
// so that it always lists the ticked titles.
class SelectionCommands : public QObject
{
    Q_OBJECT

public:
    // session must outlive this object; the window is made a child of mainWindow.
    SelectionCommands(Session &session, QWidget *mainWindow, QObject *parent = nullptr);

    // Binds the two items; menu must outlive this object.
    void registerCommands(CommandRegistry &menu);

    // The Current Selections window, made hidden when there is none.
    CurrentList &currentList();

    void ToolsShowSelectionSummary_Action();
    void ComicFavoritesSelectAllFavorites_Action();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSummaryCaption(bool windowShown);

    Session &m_session;
    CommandRegistry *m_menu = nullptr;
    QPointer<QWidget> m_mainWindow;
    QPointer<CurrentList> m_currentList;
};

} // namespace varnolt
