/*
 * Mirrors a WindowMenuItem's items as actions of this QMenu. The constructor adds the items
 * present at creation and then follows the itemAppended and itemRemoved signals. m_actions maps
 * each item to its action, and sync copies the item's text, enabled state, check mark and Ctrl
 * shortcut whenever the item emits changed. Triggering an action calls the item's Action(), and
 * enableItems forwards to EnableMenu.
 */
#include "gui/windowmenu/WindowMenu.h"

#include "core/windowmenu/NotifyingMenuItem.h"
#include "core/windowmenu/WindowMenuItem.h"

namespace varnolt {

namespace {

// The five items every Window menu starts with; later items are window entries, which carry
// a check mark.
bool isWindowEntry(const NotifyingMenuItem *item)
{
    static const QStringList fixed = {
        QStringLiteral("WindowZoomWindow"), QStringLiteral("WindowMinimizeWindow"),
        QStringLiteral("WindowSeparator1"), QStringLiteral("WindowBringAllToFront"),
        QStringLiteral("WindowSeparator3")};
    // Any name outside the list counts as a window entry, so its action becomes checkable.
    return !fixed.contains(item->name());
}

} // namespace

WindowMenu::WindowMenu(WindowSystem &windows, QWidget *parent)
    : QMenu(parent)
    , m_item(new WindowMenuItem(windows, this))
{
    for (NotifyingMenuItem *item : m_item->items())
        addItem(item);
    connect(m_item, &WindowMenuItem::itemAppended, this, &WindowMenu::addItem);
    connect(m_item, &WindowMenuItem::itemRemoved, this, &WindowMenu::removeItem);
}

WindowMenu::~WindowMenu()
{
    // The items go first, while the actions that follow them still exist.
    disconnect(m_item, nullptr, this, nullptr);
    delete m_item;
}

void WindowMenu::enableItems()
{
    m_item->EnableMenu();
}

void WindowMenu::addItem(NotifyingMenuItem *item)
{
    QAction *action = item->isSeparator() ? addSeparator() : addAction(item->text());
    action->setObjectName(item->name());
    action->setCheckable(isWindowEntry(item));
    // ApplicationShortcut lets the Ctrl key of an entry fire whichever window of the program has
    // the focus.
    action->setShortcutContext(Qt::ApplicationShortcut);
    // The action is recorded before sync, because sync looks it up in m_actions and returns
    // without doing anything if it is absent.
    m_actions.insert(item, action);
    sync(item);
    connect(item, &NotifyingMenuItem::changed, this, [this, item] { sync(item); });
    // With item as the context object, the connection goes away when the item is deleted.
    connect(action, &QAction::triggered, item, [item] { item->Action(); });
}

void WindowMenu::removeItem(NotifyingMenuItem *item)
{
    // take returns null for an unknown item, and deleting null does nothing; deleting a QAction
    // removes it from the menu.
    delete m_actions.take(item);
}

void WindowMenu::sync(const NotifyingMenuItem *item)
{
    QAction *action = m_actions.value(item);
    if (!action)
        return;
    if (!item->isSeparator())
        action->setText(QString(item->text()).replace(u'&', QStringLiteral("&&")));
    action->setEnabled(item->isEnabled());
    if (action->isCheckable())
        action->setChecked(item->isChecked());
    // The command key's character code is used as the Qt key; for an uppercase letter such as 'M'
    // it equals Qt::Key_M. A null key clears any earlier shortcut.
    action->setShortcut(item->commandKey().isNull()
                            ? QKeySequence()
                            : QKeySequence(QKeyCombination(Qt::ControlModifier,
                                                           Qt::Key(item->commandKey().unicode()))));
}

} // namespace varnolt
