#pragma once

namespace varnolt {

class CommandRegistry;
class MainWindow;

// The main window's menu commands: the View menu's publisher items (ViewDarkHorse ...
// ViewRelated show their tab) and its two week items (ViewThisWeek, ViewNextWeek switch weeks
// as the week buttons do).
namespace MainWindowCommands {

void registerCommands(CommandRegistry &menu, MainWindow &window);

} // namespace MainWindowCommands
} // namespace varnolt
