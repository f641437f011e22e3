#pragma once

namespace varnolt {

class NotifyingMenuItem;

// An object that may take charge of a NotifyingMenuItem: asked in every enabling pass
// whether it claims the item, and given the item's command when it claimed it last.
class MenuHandler
{
public:
    virtual ~MenuHandler() = default;
    // Carries out the item's command; the result (true: handled) becomes the item's.
    virtual bool PerformAction(NotifyingMenuItem *item) = 0;
    // Decides in this pass whether to claim the item (see AbstractMenuHandler::claim).
    virtual void MenuEnable(NotifyingMenuItem *item) = 0;
};

} // namespace varnolt
