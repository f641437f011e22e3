/*
 * Finds the main window's selected release by walking from the tab panel to the list box that its
 * current tab maps to, then reading the first selected row.
 */
#include "gui/app/SelectedRelease.h"

#include "core/mainwindow/PublisherTable.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTabWidget>

namespace varnolt::SelectedRelease {

std::optional<QString> title(const QWidget *mainWindow)
{
    if (!mainWindow)
        return std::nullopt;
    const auto *tabs = mainWindow->findChild<QTabWidget *>(QStringLiteral("TabPanel1"));
    if (!tabs || tabs->currentIndex() < 0)
        return std::nullopt;
    // The tab index is turned into a list-box number, so a result of 5 looks up the child named
    // ListBox5.
    const int listBox = PublisherTable::listBoxForTab(tabs->currentIndex());
    const auto *list =
        mainWindow->findChild<QAbstractItemView *>(QStringLiteral("ListBox%1").arg(listBox));
    if (!list || !list->selectionModel())
        return std::nullopt;
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first().siblingAtColumn(0).data(Qt::DisplayRole).toString();
}

} // namespace varnolt::SelectedRelease
