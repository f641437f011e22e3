/*
 * Binds the View menu's commands to the main window: one per publisher, in the table's list-box
 * order, each passing its own View menu item name to showPublisherTab(), plus the two week items.
 */
#include "gui/mainwindow/MainWindowCommands.h"

#include "core/releases/PublisherTable.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/platform/CommandRegistry.h"

namespace varnolt::MainWindowCommands {

void registerCommands(CommandRegistry &menu, MainWindow &window)
{
    for (const Publisher &p : PublisherTable::byListBox()) {
        const QStringView item(p.viewMenuItem);
        // The window is captured by reference, so it must outlive every binding made here.
        menu.bind(item, [&window, item] { window.showPublisherTab(item); });
    }
    menu.bind(u"ViewThisWeek", [&window] { window.ViewThisWeek_Action(); });
    menu.bind(u"ViewNextWeek", [&window] { window.ViewNextWeek_Action(); });
}

} // namespace varnolt::MainWindowCommands
