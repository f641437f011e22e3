#pragma once

#include "gui/app/AboutBox.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringView>

#include <functional>

class QWidget;

namespace varnolt {

class Menu;
class Session;

// The application's menu commands: one handler per item name, bound to the menu bar by
// bindAll() in the order of the binding table. Every handler takes no arguments and returns
// false. The week items (ViewThisWeek, ViewNextWeek) belong to the main window and FileQuit to
// the quit sequence; they are bound there.
//
// Commands whose window or operation is not part of the program yet beep (notBuiltYet()), so
// the item stays in its place with its caption, shortcut and enabling rule.
class MenuCommands : public QObject
{
    Q_OBJECT

public:
    using ModifierQuery = std::function<Qt::KeyboardModifiers()>;
    using Clock = std::function<QDate()>;

    // mainWindow: the window whose TabPanel1 and ListBox1..8 the commands use.
    MenuCommands(Session &session, Menu &menu, QWidget *mainWindow, QObject *parent = nullptr);

    // The keys held (for the About box's backdrop) and today's date; the keyboard and the
    // system clock by default.
    void setModifierQuery(ModifierQuery query) { m_modifiers = std::move(query); }
    void setClock(Clock clock) { m_today = std::move(clock); }
    // The "Current Selections" window, created hidden on first request.
    void setSelectionSummaryWindow(std::function<QWidget *()> window)
    {
        m_selectionSummary = std::move(window);
    }

    void bindAll();

    // The About box while it is open.
    AboutBox *aboutBox() const { return m_aboutBox; }

    bool _EditPreferences_Action();
    bool _AppleAboutThisApp_Action();
    bool _LinksEmailTobrin_Action();
    bool _AppleCheckforUpdates_Action();
    bool _AppleCheckforDataFileUpdates_Action();
    bool _FileOpen_Action();
    bool _FileSave_Action();
    bool _FilePrint_Action();
    bool _ComicFavoritesSelectAllFavorites_Action();
    bool _ComicFavoritesManagementOpenFavoritesManager_Action();
    bool _ComicFavoritesManagementAddTitleToFavorites_Action();
    bool _ComicFavoritesManagementExcludeTitlefromFavorites_Action();
    bool _ToolsEmailSelections_Action();
    bool _ExportOptionsExportSelectionstoiCal_Action();
    bool _ExportOptionsExportInclusionsList_Action();
    bool _ExportOptionsExportExclusionsList_Action();
    bool _ImportItemsImportInclusionsList_Action();
    bool _ImportItemsImportExclusionsList_Action();
    bool _AppleCheckDataFileStatus_Action();
    bool _ToolsShowSelectionSummary_Action();
    bool _ToolsFind_Action();
    bool _ToolsForceUpdateDataFiles_Action();

    // The View menu's publisher items (ViewDarkHorse ... ViewRelated): show that tab.
    bool showPublisherTab(QStringView viewItem);
    // The Links menu's web pages (LinksAppHome, LinksDCComics, ...): open in the browser.
    bool openLink(QStringView linkItem);

private:
    // The command's window or operation is not in the program yet: a beep says so.
    bool notBuiltYet();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showSummaryCaption(bool windowShown);

    Session &m_session;
    Menu &m_menu;
    QPointer<QWidget> m_mainWindow;
    QPointer<AboutBox> m_aboutBox;
    ModifierQuery m_modifiers;
    Clock m_today;
    std::function<QWidget *()> m_selectionSummary;
    QPointer<QWidget> m_watchedSummary;
};

} // namespace varnolt
