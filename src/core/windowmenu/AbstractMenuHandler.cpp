#include "core/windowmenu/AbstractMenuHandler.h"

#include "core/windowmenu/DBCModule.h"
#include "core/windowmenu/NotifyingMenuItem.h"

namespace varnolt {

bool AbstractMenuHandler::PerformAction(NotifyingMenuItem *item)
{
    DBCModule::Require(item != nullptr);
    return Action(item);
}

void AbstractMenuHandler::MenuEnable(NotifyingMenuItem *item)
{
    DBCModule::Require(item != nullptr);
    EnableMenu(item);
}

void AbstractMenuHandler::claim(NotifyingMenuItem *item)
{
    item->setActiveHandler(this);
    item->setEnabled(true);
}

} // namespace varnolt
