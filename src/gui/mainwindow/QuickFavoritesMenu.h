#pragma once

#include "core/mainwindow/QuickFavorites.h"

#include <QObject>

#include <functional>

class QMenu;

namespace varnolt {

class MainWindow;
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

    // Fills the main window's pop-up with the two items (ContextualMenu1_Open). Both must
    // outlive this object.
    QuickFavoritesMenu(Session &session, MainWindow &mainWindow, QObject *parent = nullptr);

    void setFavoritesManagerEntry(ManagerEntry entry) { m_managerEntry = std::move(entry); }

    // Carries out the item with that text; any other text does nothing. With no row selected
    // in the shown tab's list nothing reaches the manager; the exclude item still plays AddTo
    // (when sounds are on).
    void ContextualMenu1_Action(const QString &itemText);

private:
    void ContextualMenu1_Open();

    Session &m_session;
    MainWindow &m_mainWindow;
    ManagerEntry m_managerEntry;
};

} // namespace varnolt
