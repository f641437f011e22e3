#pragma once

#include "core/app/Session.h"
#include "core/mainwindow/PublisherTable.h"
#include "gui/app/Menu.h"

#include <QAbstractItemView>
#include <QMainWindow>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTreeView>

namespace varnolt::test {

// A stand-in for the main window with what the menu commands reach by name: TabPanel1 with
// the eight publisher tabs and the lists ListBox1..8 on them, in the publisher table's order.
class MenuTestWindow : public QMainWindow
{
public:
    explicit MenuTestWindow(Session &session)
    {
        setObjectName(QStringLiteral("MainWindow"));
        setWindowTitle(QStringLiteral("Varnolt"));
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("TabPanel1"));
        for (int tab = 0; tab < PublisherTable::Count; ++tab) {
            const Publisher &p = PublisherTable::forTab(tab);
            auto *proxy = new QSortFilterProxyModel(this);
            proxy->setSourceModel(&session.main.listBox(p.listBox));
            auto *view = new QTreeView(tabs);
            view->setObjectName(QStringLiteral("ListBox%1").arg(p.listBox));
            view->setModel(proxy);
            tabs->addTab(view, QString::fromUtf16(p.tabName));
        }
        setCentralWidget(tabs);
        resize(688, 564);
    }

    QAbstractItemView *list(int listBox) const
    {
        return findChild<QAbstractItemView *>(QStringLiteral("ListBox%1").arg(listBox));
    }
    // Selects the first row of a list as a click would.
    void selectFirstRow(int listBox) const
    {
        QAbstractItemView *view = list(listBox);
        view->selectionModel()->select(view->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    QTabWidget *tabs;
};

} // namespace varnolt::test
