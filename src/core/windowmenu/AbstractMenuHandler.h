#pragma once

#include "core/windowmenu/MenuHandler.h"

namespace varnolt {

// Base of every concrete menu handler: checks the item and forwards to the two hooks that a
// subclass implements. A handler that does not want an item does nothing in EnableMenu: it
// never disables the item and never clears its active handler.
class AbstractMenuHandler : public MenuHandler
{
public:
    // Require: item is not null. Returns Action(item).
    bool PerformAction(NotifyingMenuItem *item) final;
    // Require: item is not null. Calls EnableMenu(item).
    void MenuEnable(NotifyingMenuItem *item) final;

protected:
    virtual void EnableMenu(NotifyingMenuItem *item) {}
    virtual bool Action(NotifyingMenuItem *item) { return false; }

    // Takes the item for this pass: becomes its active handler, then enables it.
    void claim(NotifyingMenuItem *item);
};

} // namespace varnolt
