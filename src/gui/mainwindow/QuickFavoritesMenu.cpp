#include "gui/mainwindow/QuickFavoritesMenu.h"

#include "core/app/Session.h"
#include "gui/app/SelectedRelease.h"

#include <QMenu>

namespace varnolt {

QuickFavoritesMenu::QuickFavoritesMenu(Session &session, QMenu *menu, QWidget *mainWindow,
                                       QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_menu(menu)
    , m_mainWindow(mainWindow)
{
    ContextualMenu1_Open();
}

void QuickFavoritesMenu::ContextualMenu1_Open()
{
    for (const QString &text : {QuickFavorites::AddItemText, QuickFavorites::ExcludeItemText}) {
        QAction *action = m_menu->addAction(text);
        connect(action, &QAction::triggered, this, [this, text] { ContextualMenu1_Action(text); });
    }
}

void QuickFavoritesMenu::ContextualMenu1_Action(const QString &itemText)
{
    const QuickFavorites::Choice choice = QuickFavorites::choiceFor(itemText);
    if (choice == QuickFavorites::Choice::None)
        return;
    if (const std::optional<QString> title = SelectedRelease::title(m_mainWindow)) {
        if (m_managerEntry)
            m_managerEntry(choice, QuickFavorites::keywordFor(*title));
    }
    if (choice == QuickFavorites::Choice::Exclude)
        m_session.playSound(Sound::AddTo);
}

} // namespace varnolt
