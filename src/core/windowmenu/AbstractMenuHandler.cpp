/*
 * Puts a null-item precondition in front of the two subclass hooks. It also gives subclasses
 * claim(), which makes a handler the item's active handler and enables the item.
 */
#include "core/windowmenu/AbstractMenuHandler.h"

#include "core/windowmenu/DBCModule.h"
#include "core/windowmenu/NotifyingMenuItem.h"

namespace varnolt {

bool AbstractMenuHandler::PerformAction(NotifyingMenuItem *item)
{
    if (!DBCModule::Require(item != nullptr, "MenuHandler::PerformAction"))
        return false;
    return Action(item);
}

void AbstractMenuHandler::MenuEnable(NotifyingMenuItem *item)
{
    if (!DBCModule::Require(item != nullptr, "MenuHandler::MenuEnable"))
        return;
    EnableMenu(item);
}

void AbstractMenuHandler::claim(NotifyingMenuItem *item)
{
    item->setActiveHandler(this);
    item->setEnabled(true);
}

} // namespace varnolt
