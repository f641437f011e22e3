#include "gui/app/MenuCommands.h"

#include "core/BuildConfig.h"
#include "core/app/AppLinks.h"
#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/mainwindow/PublisherTable.h"
#include "gui/app/AboutBox.h"
#include "gui/app/Menu.h"
#include "gui/app/SelectedRelease.h"
#include "gui/output/OutputCommands.h"
#include "gui/prefs/PreferencesWindow.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QTabWidget>
#include <QWidget>

#include <array>

namespace varnolt {

namespace {

using Member = bool (MenuCommands::*)();

struct Binding
{
    QStringView name;
    Member handler; // nullptr: a View or Links item with its shared handler
};

// The binding table, in binding order. FileQuit, between ToolsFind and the force update, is
// bound by the quit sequence.
constexpr std::array<Binding, 41> Bindings = {{
    {u"EditPreferences", &MenuCommands::_EditPreferences_Action},
    {u"AppleAboutThisApp", &MenuCommands::_AppleAboutThisApp_Action},
    {u"LinksAppHome", nullptr},
    {u"LinksEmailTobrin", &MenuCommands::_LinksEmailTobrin_Action},
    {u"AppleCheckforUpdates", &MenuCommands::_AppleCheckforUpdates_Action},
    {u"ViewDarkHorse", nullptr},
    {u"ViewDCComics", nullptr},
    {u"ViewImage", nullptr},
    {u"ViewMarvel", nullptr},
    {u"ViewWizard", nullptr},
    {u"ViewOthers", nullptr},
    {u"AppleCheckforDataFileUpdates", &MenuCommands::_AppleCheckforDataFileUpdates_Action},
    {u"FileOpen", &MenuCommands::_FileOpen_Action},
    {u"FileSave", &MenuCommands::_FileSave_Action},
    {u"FilePrint", &MenuCommands::_FilePrint_Action},
    {u"LinksDCComics", nullptr},
    {u"LinksImageComics", nullptr},
    {u"LinksMarvelComics", nullptr},
    {u"LinksTopCowProductions", nullptr},
    {u"LinksVertigoComics", nullptr},
    {u"LinksDiamondComics", nullptr},
    {u"LinksDarkHorseComics", nullptr},
    {u"ComicFavoritesSelectAllFavorites", &MenuCommands::_ComicFavoritesSelectAllFavorites_Action},
    {u"ComicFavoritesManagementOpenFavoritesManager",
     &MenuCommands::_ComicFavoritesManagementOpenFavoritesManager_Action},
    {u"ComicFavoritesManagementAddTitleToFavorites",
     &MenuCommands::_ComicFavoritesManagementAddTitleToFavorites_Action},
    {u"ComicFavoritesManagementExcludeTitlefromFavorites",
     &MenuCommands::_ComicFavoritesManagementExcludeTitlefromFavorites_Action},
    {u"ViewMagazines", nullptr},
    {u"ViewRelated", nullptr},
    {u"ToolsEmailSelections", &MenuCommands::_ToolsEmailSelections_Action},
    {u"ExportOptionsExportSelectionstoiCal",
     &MenuCommands::_ExportOptionsExportSelectionstoiCal_Action},
    {u"ExportOptionsExportInclusionsList", &MenuCommands::_ExportOptionsExportInclusionsList_Action},
    {u"ExportOptionsExportExclusionsList", &MenuCommands::_ExportOptionsExportExclusionsList_Action},
    {u"ImportItemsImportInclusionsList", &MenuCommands::_ImportItemsImportInclusionsList_Action},
    {u"ImportItemsImportExclusionsList", &MenuCommands::_ImportItemsImportExclusionsList_Action},
    {u"LinksGrandComicBookDatabase", nullptr},
    {u"LinksComicsPriceGuide", nullptr},
    {u"LinksComicsGuaranty", nullptr},
    {u"AppleCheckDataFileStatus", &MenuCommands::_AppleCheckDataFileStatus_Action},
    {u"ToolsShowSelectionSummary", &MenuCommands::_ToolsShowSelectionSummary_Action},
    {u"ToolsFind", &MenuCommands::_ToolsFind_Action},
    {u"ToolsForceUpdateDataFiles", &MenuCommands::_ToolsForceUpdateDataFiles_Action},
}};

} // namespace

MenuCommands::MenuCommands(Session &session, Menu &menu, QWidget *mainWindow, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_menu(menu)
    , m_mainWindow(mainWindow)
    , m_modifiers([] { return QGuiApplication::queryKeyboardModifiers(); })
    , m_today([] { return QDate::currentDate(); })
{
}

void MenuCommands::bindAll()
{
    auto bindRow = [this](const Binding &row) {
        const QString name = row.name.toString();
        if (row.handler) {
            m_menu.bind(row.name, [this, handler = row.handler] { (this->*handler)(); });
        } else if (name.startsWith(u"View")) {
            m_menu.bind(row.name, [this, name] { showPublisherTab(name); });
        } else {
            m_menu.bind(row.name, [this, name] { openLink(name); });
        }
    };
    for (const Binding &row : Bindings)
        bindRow(row);
}

bool MenuCommands::notBuiltYet()
{
    m_session.beep();
    return false;
}

bool MenuCommands::_EditPreferences_Action()
{
    PreferencesWindow::open(m_session);
    return false;
}

bool MenuCommands::_AppleAboutThisApp_Action()
{
    // A closed box is on its way out even before it is deleted.
    if (m_aboutBox && !m_aboutBox->isVisible())
        m_aboutBox = nullptr;
    if (!m_aboutBox)
        m_aboutBox = new AboutBox(m_modifiers(), m_today());
    m_aboutBox->show();
    m_aboutBox->raise();
    m_aboutBox->activateWindow();
    return false;
}

bool MenuCommands::_LinksEmailTobrin_Action()
{
    m_session.prompter().openUrl(AppLinks::authorMail(QString::fromUtf8(BuildConfig::ShortVersion)));
    return false;
}

bool MenuCommands::openLink(QStringView linkItem)
{
    const QUrl url = AppLinks::linkFor(linkItem);
    if (!url.isEmpty())
        m_session.prompter().openUrl(url);
    return false;
}

bool MenuCommands::showPublisherTab(QStringView viewItem)
{
    auto *tabs = m_mainWindow ? m_mainWindow->findChild<QTabWidget *>(QStringLiteral("TabPanel1"))
                              : nullptr;
    if (!tabs)
        return false;
    for (const Publisher &p : PublisherTable::byListBox()) {
        if (viewItem == p.viewMenuItem) {
            tabs->setCurrentIndex(p.tab);
            break;
        }
    }
    return false;
}

bool MenuCommands::_AppleCheckforUpdates_Action()
{
    return notBuiltYet(); // the program-version check window
}

bool MenuCommands::_AppleCheckforDataFileUpdates_Action()
{
    return notBuiltYet(); // the data-file check window
}

bool MenuCommands::_FileOpen_Action()
{
    return notBuiltYet(); // the archive window
}

bool MenuCommands::_FileSave_Action()
{
    SaveCommand(m_session, m_mainWindow);
    return false;
}

bool MenuCommands::_FilePrint_Action()
{
    PrintCommand(m_session, m_mainWindow);
    return false;
}

bool MenuCommands::_ComicFavoritesSelectAllFavorites_Action()
{
    Globals::SelectFavorites(m_session);
    return false;
}

bool MenuCommands::_ComicFavoritesManagementOpenFavoritesManager_Action()
{
    return notBuiltYet(); // the favorites manager
}

bool MenuCommands::_ComicFavoritesManagementAddTitleToFavorites_Action()
{
    if (!SelectedRelease::title(m_mainWindow)) {
        m_session.beep();
        return false;
    }
    return notBuiltYet(); // the favorites manager receives the keyword
}

bool MenuCommands::_ComicFavoritesManagementExcludeTitlefromFavorites_Action()
{
    if (!SelectedRelease::title(m_mainWindow)) {
        m_session.beep();
        return false;
    }
    return notBuiltYet(); // the favorites manager receives the keyword
}

bool MenuCommands::_ToolsEmailSelections_Action()
{
    // The pull list is prepared (and the nothing-selected alert shown) already; the e-mail
    // window that would receive it is still missing.
    if (EmailCommand(m_session, m_mainWindow).nothingSelected)
        return false;
    return notBuiltYet();
}

bool MenuCommands::_ExportOptionsExportSelectionstoiCal_Action()
{
    return notBuiltYet(); // the calendar export
}

bool MenuCommands::_ExportOptionsExportInclusionsList_Action()
{
    return notBuiltYet(); // the keyword export
}

bool MenuCommands::_ExportOptionsExportExclusionsList_Action()
{
    return notBuiltYet(); // the keyword export
}

bool MenuCommands::_ImportItemsImportInclusionsList_Action()
{
    return notBuiltYet(); // the keyword import dialog
}

bool MenuCommands::_ImportItemsImportExclusionsList_Action()
{
    return notBuiltYet(); // the keyword import dialog
}

bool MenuCommands::_AppleCheckDataFileStatus_Action()
{
    return notBuiltYet(); // the data-file status notes
}

bool MenuCommands::_ToolsShowSelectionSummary_Action()
{
    QWidget *summary = m_selectionSummary ? m_selectionSummary() : nullptr;
    if (!summary)
        return false;
    // Closing the window by its own close box keeps the caption in step as well.
    if (m_watchedSummary != summary) {
        m_watchedSummary = summary;
        summary->installEventFilter(this);
    }
    if (summary->isVisible()) {
        summary->hide();
    } else {
        summary->show();
        summary->raise();
    }
    showSummaryCaption(summary->isVisible());
    return false;
}

void MenuCommands::showSummaryCaption(bool windowShown)
{
    if (QAction *item = m_menu.item(u"ToolsShowSelectionSummary"))
        item->setText(windowShown ? QStringLiteral("Hide Selection Summary")
                                  : QStringLiteral("Show Selection Summary"));
}

bool MenuCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedSummary && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        showSummaryCaption(event->type() == QEvent::Show);
    return QObject::eventFilter(watched, event);
}

bool MenuCommands::_ToolsFind_Action()
{
    return notBuiltYet(); // the find window
}

bool MenuCommands::_ToolsForceUpdateDataFiles_Action()
{
    Globals::ForceUpdateData(m_session);
    return false;
}

} // namespace varnolt
