#pragma once

#include "core/windowmenu/AbstractMenuHandler.h"

namespace varnolt {

class WindowSystem;

// "Bring All To Front": claims the item while any window is open; choosing it shows the
// frontmost window and stacks every other window directly behind the one before it, so the
// program's windows come forward together in their own order.
class BringAllToFrontMenuHandler : public AbstractMenuHandler
{
public:
    explicit BringAllToFrontMenuHandler(WindowSystem &windows);

protected:
    bool Action(NotifyingMenuItem *item) override;
    void EnableMenu(NotifyingMenuItem *item) override;

private:
    WindowSystem &m_windows;
};

} // namespace varnolt
