/*
 * Binds the application's own menu items into a command registry and carries them out: the About
 * box, the e-mail item, the web links, Quit and the forced data-file update. Every bound handler
 * captures this object, so it has to outlive any call the registry can make; Quit is passed
 * straight on to App. The key and date sources are plain functions that can be replaced before the
 * About box is made.
 */
#include "gui/app/MenuCommands.h"

#include "core/BuildConfig.h"
#include "core/app/AppLinks.h"
#include "core/app/Session.h"
#include "core/app/WeekLoaders.h"
#include "gui/app/App.h"
#include "gui/platform/CommandRegistry.h"

#include <QGuiApplication>

namespace varnolt {

namespace {

// The Links items that open a web page; LinksEmailTobrin writes to the author instead.
constexpr QStringView WebLinks[] = {
    u"LinksAppHome",           u"LinksDarkHorseComics",     u"LinksDCComics",
    u"LinksDiamondComics",     u"LinksImageComics",         u"LinksMarvelComics",
    u"LinksTopCowProductions", u"LinksVertigoComics",       u"LinksComicsGuaranty",
    u"LinksComicsPriceGuide",  u"LinksGrandComicBookDatabase",
};

} // namespace

MenuCommands::MenuCommands(Session &session, App &app, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_app(app)
    , m_modifiers([] { return QGuiApplication::queryKeyboardModifiers(); })
    , m_today([] { return QDate::currentDate(); })
{
}

void MenuCommands::registerCommands(CommandRegistry &menu)
{
    menu.bind(u"AppleAboutThisApp", [this] { AppleAboutThisApp_Action(); });
    menu.bind(u"FileQuit", [this] { m_app.FileQuit_Action(); });
    menu.bind(u"LinksEmailTobrin", [this] { LinksEmailTobrin_Action(); });
    // Each link view points at a string literal in WebLinks, so capturing it by value stays valid
    // for the life of the program.
    for (QStringView link : WebLinks)
        menu.bind(link, [this, link] { openLink(link); });
    menu.bind(u"ToolsForceUpdateDataFiles", [this] { ToolsForceUpdateDataFiles_Action(); });
}

void MenuCommands::AppleAboutThisApp_Action()
{
    // A closed box is on its way out even before it is deleted.
    if (m_aboutBox && !m_aboutBox->isVisible())
        m_aboutBox = nullptr;
    if (!m_aboutBox)
        m_aboutBox = new AboutBox(m_modifiers(), m_today());
    m_aboutBox->show();
    m_aboutBox->raise();
    m_aboutBox->activateWindow();
}

void MenuCommands::LinksEmailTobrin_Action()
{
    m_session.prompter().openUrl(AppLinks::authorMail(QString::fromUtf8(BuildConfig::ShortVersion)));
}

void MenuCommands::openLink(QStringView linkItem)
{
    const QUrl url = AppLinks::linkFor(linkItem);
    // An item that AppLinks has no address for does nothing, with no message and no beep.
    if (!url.isEmpty())
        m_session.prompter().openUrl(url);
}

void MenuCommands::ToolsForceUpdateDataFiles_Action()
{
    Globals::ForceUpdateData(m_session);
}

} // namespace varnolt
