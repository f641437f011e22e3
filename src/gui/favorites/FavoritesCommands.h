#pragma once

#include "core/favorites/KeywordList.h"
#include "core/mainwindow/QuickFavorites.h"

#include <QObject>
#include <QPointer>

namespace varnolt {

class CommandRegistry;
class FavoritesManager;
class ImportWindow;
class MainWindow;
class QuickFavoritesMenu;
class Session;

// The favorites manager's commands and windows: "Open Favorites Manager...", "Add Title to
// Favorites" (Ctrl+D), "Exclude Title from Favorites" (Ctrl+E), the two keyword imports and
// the two keyword exports, and the release lists' quick favorites pop-up. Holds the one
// favorites manager and the one import dialog while they are open.
class FavoritesCommands : public QObject
{
    Q_OBJECT

public:
    // session and mainWindow must outlive this object; the pop-up's items reach the manager
    // through this object from now on.
    FavoritesCommands(Session &session, MainWindow &mainWindow, QuickFavoritesMenu &quickFavorites,
                      QObject *parent = nullptr);
    ~FavoritesCommands() override;

    // Binds the items; menu must outlive this object.
    void registerCommands(CommandRegistry &menu);

    // The open favorites manager, or a new one (shown, in front).
    FavoritesManager &favoritesManager();

    void ComicFavoritesManagementOpenFavoritesManager_Action();
    void ComicFavoritesManagementAddTitleToFavorites_Action();
    void ComicFavoritesManagementExcludeTitlefromFavorites_Action();
    // Globals.ExportInclusions / Globals.ExportExclusions.
    void ExportOptionsExportInclusionsList_Action();
    void ExportOptionsExportExclusionsList_Action();
    void ImportItemsImportInclusionsList_Action();
    void ImportItemsImportExclusionsList_Action();

private:
    // The keyword of the main window's selected release into the manager's field of list;
    // false (and a beep) when the shown tab's list has no selected row.
    bool quickKeyword(KeywordList list, bool showTab);
    void showKeyword(KeywordList list, const QString &keyword, bool showTab);
    void exportList(KeywordList list);
    void importList(KeywordList list);

    Session &m_session;
    MainWindow &m_mainWindow;
    CommandRegistry *m_menu = nullptr;
    QPointer<FavoritesManager> m_manager;
    QPointer<ImportWindow> m_import;
};

} // namespace varnolt
