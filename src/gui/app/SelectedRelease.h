#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace varnolt {

// The release selected in the main window: the list of the tab that TabPanel1 shows (by the
// publisher table, so "Others" reads ListBox6 and "Wizard" ListBox5) and its selected row.
namespace SelectedRelease {

// The title (column 0) of that row, or nothing when the list has no selected row.
std::optional<QString> title(const QWidget *mainWindow);

} // namespace SelectedRelease
} // namespace varnolt
