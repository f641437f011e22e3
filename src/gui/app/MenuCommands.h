#pragma once

#include "gui/app/AboutBox.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringView>

#include <functional>

namespace varnolt {

class App;
class CommandRegistry;
class Session;

// The application's own menu commands: the About box, the Links menu, Quit and the forced
// update of the data files. Every other item belongs to the subsystem that owns its command
// and is bound there (see Program).
class MenuCommands : public QObject
{
    Q_OBJECT

public:
    using ModifierQuery = std::function<Qt::KeyboardModifiers()>;
    using Clock = std::function<QDate()>;

    // session and app must outlive this object.
    MenuCommands(Session &session, App &app, QObject *parent = nullptr);

    // The keys held (for the About box's backdrop) and today's date; the keyboard and the
    // system clock by default.
    void setModifierQuery(ModifierQuery query) { m_modifiers = std::move(query); }
    void setClock(Clock clock) { m_today = std::move(clock); }

    void registerCommands(CommandRegistry &menu);

    // The About box while it is open.
    AboutBox *aboutBox() const { return m_aboutBox; }

    void AppleAboutThisApp_Action();
    void LinksEmailTobrin_Action();
    void ToolsForceUpdateDataFiles_Action();
    // The Links menu's web pages (LinksAppHome, LinksDCComics, ...): open in the browser.
    void openLink(QStringView linkItem);

private:
    Session &m_session;
    App &m_app;
    QPointer<AboutBox> m_aboutBox;
    ModifierQuery m_modifiers;
    Clock m_today;
};

} // namespace varnolt
