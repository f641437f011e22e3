/*
 * Fills the main window's pop-up with the two quick favorites items and sends each click back
 * through ContextualMenu1_Action() with that item's text. That call maps the text to a choice and
 * turns the selected release's title into a keyword. It then hands both to the manager entry when
 * one is set.
 */
#include "gui/mainwindow/QuickFavoritesMenu.h"

#include "core/app/Session.h"
#include "gui/mainwindow/MainWindow.h"

#include <QMenu>

namespace varnolt {

QuickFavoritesMenu::QuickFavoritesMenu(Session &session, MainWindow &mainWindow, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_mainWindow(mainWindow)
{
    // Runs once per object, so a second QuickFavoritesMenu on the same window would add the two
    // items again.
    ContextualMenu1_Open();
}

void QuickFavoritesMenu::ContextualMenu1_Open()
{
    for (const QString &text : {QuickFavorites::AddItemText, QuickFavorites::ExcludeItemText}) {
        QAction *action = m_mainWindow.contextualMenu()->addAction(text);
        // The text is captured by value, so each action keeps its own item text.
        connect(action, &QAction::triggered, this, [this, text] { ContextualMenu1_Action(text); });
    }
}

void QuickFavoritesMenu::ContextualMenu1_Action(const QString &itemText)
{
    const QuickFavorites::Choice choice = QuickFavorites::choiceFor(itemText);
    if (choice == QuickFavorites::Choice::None)
        return;
    if (const std::optional<ReleaseRow> release = m_mainWindow.selectedRelease()) {
        if (m_managerEntry)
            m_managerEntry(choice, QuickFavorites::keywordFor(release->title));
    }
    // Plays for Exclude even when no row was selected or no manager entry is set.
    if (choice == QuickFavorites::Choice::Exclude)
        m_session.playSound(Sound::AddTo);
}

} // namespace varnolt
