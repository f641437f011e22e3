#pragma once

#include "core/mainwindow/QuickFavorites.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QMenu;
class QWidget;

namespace varnolt {

class Session;

// The release lists' quick favorites pop-up (MainWindow.ContextualMenu1): "Add title to
// Favorites..." and "Exclude title from Favorites..." turn the selected release's series
// title into a keyword for the favorites manager's inclusion or exclusion field. Nothing is
// stored here; the user adds the keyword in the manager.
class QuickFavoritesMenu : public QObject
{
    Q_OBJECT

public:
    // Shows the keyword in the favorites manager: in its inclusion field (Add) or, on its
    // Exclusions tab, in its exclusion field (Exclude), caret at the end, window in front.
    using ManagerEntry = std::function<void(QuickFavorites::Choice, const QString &keyword)>;

    // menu: the main window's pop-up, which receives the two items (ContextualMenu1_Open).
    QuickFavoritesMenu(Session &session, QMenu *menu, QWidget *mainWindow, QObject *parent = nullptr);

    void setFavoritesManagerEntry(ManagerEntry entry) { m_managerEntry = std::move(entry); }

    // Carries out the item with that text; any other text does nothing. With no row selected
    // in the shown tab's list nothing reaches the manager; the exclude item still plays AddTo
    // (when sounds are on).
    void ContextualMenu1_Action(const QString &itemText);

private:
    void ContextualMenu1_Open();

    Session &m_session;
    QPointer<QMenu> m_menu;
    QPointer<QWidget> m_mainWindow;
    ManagerEntry m_managerEntry;
};

} // namespace varnolt
