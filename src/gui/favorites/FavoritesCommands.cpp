/*
 * Binds the favorites menu commands and creates, on demand, the one favorites manager and the
 * import dialog they lead to. The add command, the exclude command and the quick-favorites pop-up
 * all end in showKeyword, which opens or reuses the manager and puts a keyword into one list's
 * entry field. Exports hand the matching session store and the desktop folder to KeywordExport.
 * Each import closes any open import dialog and opens a new one. registerCommands must run before
 * the manager is first built, since the manager is constructed with the stored registry.
 */
#include "gui/favorites/FavoritesCommands.h"

#include "core/app/Session.h"
#include "core/favorites/KeywordExport.h"
#include "gui/favorites/FavoritesManager.h"
#include "gui/favorites/ImportWindow.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/QuickFavoritesMenu.h"
#include "gui/platform/CommandRegistry.h"
#include "gui/widgets/DeleteConfirm.h"

#include <QStandardPaths>

namespace varnolt {

FavoritesCommands::FavoritesCommands(Session &session, MainWindow &mainWindow,
                                     QuickFavoritesMenu &quickFavorites, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_mainWindow(mainWindow)
{
    // The pop-up's add item leaves the manager's tab as it is; its exclude item shows the
    // Exclusions tab.
    quickFavorites.setFavoritesManagerEntry(
        [this](QuickFavorites::Choice choice, const QString &keyword) {
            if (choice == QuickFavorites::Choice::Exclude)
                showKeyword(KeywordList::Exclusions, keyword, true);
            else
                showKeyword(KeywordList::Inclusions, keyword, false);
        });
}

FavoritesCommands::~FavoritesCommands()
{
    // The manager and the import dialog are children of the main window, not of this object, so
    // any still open are deleted here; deleting a null QPointer does nothing.
    delete m_manager;
    delete m_import;
}

void FavoritesCommands::registerCommands(CommandRegistry &menu)
{
    // Kept for favoritesManager, which dereferences it; binding must therefore happen before the
    // manager is first opened.
    m_menu = &menu;
    menu.bind(u"ComicFavoritesManagementOpenFavoritesManager",
              [this] { ComicFavoritesManagementOpenFavoritesManager_Action(); });
    menu.bind(u"ComicFavoritesManagementAddTitleToFavorites",
              [this] { ComicFavoritesManagementAddTitleToFavorites_Action(); });
    menu.bind(u"ComicFavoritesManagementExcludeTitlefromFavorites",
              [this] { ComicFavoritesManagementExcludeTitlefromFavorites_Action(); });
    menu.bind(u"ExportOptionsExportInclusionsList",
              [this] { ExportOptionsExportInclusionsList_Action(); });
    menu.bind(u"ExportOptionsExportExclusionsList",
              [this] { ExportOptionsExportExclusionsList_Action(); });
    menu.bind(u"ImportItemsImportInclusionsList",
              [this] { ImportItemsImportInclusionsList_Action(); });
    menu.bind(u"ImportItemsImportExclusionsList",
              [this] { ImportItemsImportExclusionsList_Action(); });
}

FavoritesManager &FavoritesCommands::favoritesManager()
{
    // One manager at a time: a closed manager deletes itself (WA_DeleteOnClose) and the QPointer
    // then reads null, so the next call builds a new one.
    if (!m_manager) {
        m_manager = new FavoritesManager(m_session, *m_menu, &m_mainWindow);
        // The delete keys ask first, on the sheet the archive window uses.
        m_manager->setDeleteConfirmation([this](std::function<void()> confirmed) {
            // A new sheet per request, a child of the manager, with favorites wording; the
            // callback the manager passes is handed to it unchanged.
            auto *sheet = new DeleteConfirm(m_session.feedback(), m_manager);
            sheet->setFavoritesMode();
            sheet->setConfirmedAction(std::move(confirmed));
            sheet->open();
        });
    }
    // Shown, raised and activated on every call, so each command brings an already-open manager to
    // the front too.
    m_manager->show();
    m_manager->raise();
    m_manager->activateWindow();
    return *m_manager;
}

void FavoritesCommands::ComicFavoritesManagementOpenFavoritesManager_Action()
{
    favoritesManager();
}

void FavoritesCommands::ComicFavoritesManagementAddTitleToFavorites_Action()
{
    // The add command shows the Inclusions tab, so the keyword it placed is in view.
    quickKeyword(KeywordList::Inclusions, true);
}

void FavoritesCommands::ComicFavoritesManagementExcludeTitlefromFavorites_Action()
{
    // quickKeyword's result is not checked, so the sound also follows a beep for a missing
    // release.
    quickKeyword(KeywordList::Exclusions, true);
    m_session.playSound(Sound::AddTo);
}

bool FavoritesCommands::quickKeyword(KeywordList list, bool showTab)
{
    const std::optional<ReleaseRow> release = m_mainWindow.selectedRelease();
    // With no selected release in the main window there is only a beep; the manager is not opened.
    if (!release) {
        m_session.beep();
        return false;
    }
    // QuickFavorites::keywordFor derives the keyword from the release's title; the manager
    // receives only that keyword.
    showKeyword(list, QuickFavorites::keywordFor(release->title), showTab);
    return true;
}

void FavoritesCommands::showKeyword(KeywordList list, const QString &keyword, bool showTab)
{
    favoritesManager().showKeyword(list, keyword, showTab);
}

void FavoritesCommands::ExportOptionsExportInclusionsList_Action()
{
    exportList(KeywordList::Inclusions);
}

void FavoritesCommands::ExportOptionsExportExclusionsList_Action()
{
    exportList(KeywordList::Exclusions);
}

void FavoritesCommands::exportList(KeywordList list)
{
    // Inclusions export the FavoritesList store and exclusions export the ExclusionsList store;
    // the desktop folder is passed to KeywordExport as a location.
    KeywordExport::run(list == KeywordList::Inclusions ? m_session.FavoritesList
                                                        : m_session.ExclusionsList,
                       list, m_session.prompter(),
                       QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

void FavoritesCommands::ImportItemsImportInclusionsList_Action()
{
    importList(KeywordList::Inclusions);
}

void FavoritesCommands::ImportItemsImportExclusionsList_Action()
{
    importList(KeywordList::Exclusions);
}

void FavoritesCommands::importList(KeywordList list)
{
    // A fresh dialog every time, laid out for whether the list has a file now.
    if (m_import)
        m_import->close();
    // m_import now tracks only the new dialog; the one asked to close above is no longer
    // referenced here.
    m_import = new ImportWindow(m_session, list, &m_mainWindow);
    m_import->show();
}

} // namespace varnolt
