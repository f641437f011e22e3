#include "gui/mainwindow/MainWindow.h"

#include "core/app/Session.h"

#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace varnolt {

MainWindow::MainWindow(Session &session, QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Varnolt"));
    resize(MainWindowState::DefaultWidth, MainWindowState::DefaultHeight);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_weekText = new QLabel(session.main.weekText(), central);
    m_weekText->setObjectName(QStringLiteral("WeekText"));
    m_weekText->setTextFormat(Qt::PlainText);
    layout->addWidget(m_weekText);

    auto *tabs = new QTabWidget(central);
    tabs->setObjectName(QStringLiteral("TabPanel1"));
    for (int tab = 0; tab < PublisherTable::Count; ++tab) {
        const Publisher &p = PublisherTable::forTab(tab);
        auto *proxy = new QSortFilterProxyModel(this);
        proxy->setSourceModel(&session.main.listBox(p.listBox));
        proxy->setSortRole(ReleaseListModel::SortRole);
        proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
        auto *view = new QTreeView(tabs);
        view->setObjectName(QStringLiteral("ListBox%1").arg(p.listBox));
        view->setRootIsDecorated(false);
        view->setAlternatingRowColors(true);
        view->setSortingEnabled(true);
        view->setModel(proxy);
        view->sortByColumn(ReleaseListModel::TitleColumn, Qt::AscendingOrder);
        view->header()->setSectionResizeMode(ReleaseListModel::TitleColumn, QHeaderView::Stretch);
        view->header()->setStretchLastSection(false);
        tabs->addTab(view, QString::fromUtf16(p.tabName));
    }
    layout->addWidget(tabs);
    setCentralWidget(central);

    connect(&session.main, &MainWindowState::weekTextChanged, m_weekText, &QLabel::setText);
}

} // namespace varnolt
