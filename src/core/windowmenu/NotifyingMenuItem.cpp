/*
 * Keeps a menu item's visible state, whose setters emit changed() only on a real change. It also
 * keeps an unowned handler list that decides in each pass who enables the item and who receives
 * Action().
 */
#include "core/windowmenu/NotifyingMenuItem.h"

#include "core/windowmenu/DBCModule.h"
#include "core/windowmenu/MenuHandler.h"

namespace varnolt {

NotifyingMenuItem::NotifyingMenuItem(QObject *parent)
    : QObject(parent)
{
}

void NotifyingMenuItem::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT changed();
}

void NotifyingMenuItem::setCommandKey(QChar key)
{
    if (m_commandKey == key)
        return;
    m_commandKey = key;
    Q_EMIT changed();
}

void NotifyingMenuItem::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT changed();
}

void NotifyingMenuItem::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    Q_EMIT changed();
}

void NotifyingMenuItem::setActiveHandler(MenuHandler *handler)
{
    m_activeHandler = handler;
    DBCModule::Ensure(ActiveHandler() == handler, "NotifyingMenuItem::setActiveHandler");
}

void NotifyingMenuItem::AddHandler(MenuHandler *handler)
{
    if (!DBCModule::Require(handler != nullptr, "NotifyingMenuItem::AddHandler"))
        return;
    // Registration compares pointers, so adding the same handler twice leaves a single entry.
    if (IndexOf(handler) == -1)
        m_handlers.append(handler);
    DBCModule::Ensure(IndexOf(handler) > -1, "NotifyingMenuItem::AddHandler");
}

void NotifyingMenuItem::RemoveHandler(MenuHandler *handler)
{
    if (!DBCModule::Require(handler != nullptr, "NotifyingMenuItem::RemoveHandler"))
        return;
    const int index = IndexOf(handler);
    if (index > -1)
        m_handlers.removeAt(index);
    DBCModule::Ensure(IndexOf(handler) == -1, "NotifyingMenuItem::RemoveHandler");
}

int NotifyingMenuItem::IndexOf(const MenuHandler *handler) const
{
    for (int i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers.at(i) == handler)
            return i;
    }
    return -1;
}

void NotifyingMenuItem::EnableMenu()
{
    // Disabling first leaves an item that no handler claims disabled after the pass. An enabled
    // item that is claimed again emits changed() twice, for false and then for true.
    setEnabled(false);
    setActiveHandler(nullptr);
    // The handlers as they stand when the pass begins.
    const QList<MenuHandler *> handlers = m_handlers;
    for (MenuHandler *handler : handlers)
        handler->MenuEnable(this);
}

bool NotifyingMenuItem::Action()
{
    if (!m_activeHandler)
        return false;
    return m_activeHandler->PerformAction(this);
}

} // namespace varnolt
