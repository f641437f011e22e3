#include "gui/selection/CurrentList.h"

#include "core/common/TextListModel.h"
#include "core/common/WindowPlacement.h"
#include "core/selection/SelectionState.h"
#include "gui/widgets/SystemFont.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

namespace varnolt {

CurrentList::CurrentList(const SelectionState &state, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool)
    , m_state(state)
    , m_titles(new TextListModel(QStringLiteral("Title"), this))
{
    setObjectName(QStringLiteral("CurrentList"));
    setWindowTitle(QStringLiteral("Current Selections"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(DefaultWidth, 200);
    setMaximumSize(32000, 32000);
    resize(DefaultWidth, DefaultHeight);

    m_list = new TypeSelectListBox(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setModel(m_titles);
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    m_list->header()->setStretchLastSection(true);
    m_list->setFont(SystemFont::sized(m_list->font(), ListPoints));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_list);

    connect(&state, &SelectionState::totalsChanged, this, &CurrentList::refresh);
    refresh();
    if (mainWindow)
        placeBeside(*mainWindow);
}

void CurrentList::refresh()
{
    m_titles->setTexts(m_state.currentList());
}

QPoint CurrentList::besidePosition(const QRect &mainFrame, const QSize &size,
                                   const QRect &available)
{
    const QRect beside(QPoint(mainFrame.right() + 1 + 12, mainFrame.top()), size);
    return WindowPlacement::keptWithin(beside, available).topLeft();
}

void CurrentList::placeBeside(const QWidget &mainWindow)
{
    const QScreen *screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 32000, 32000);
    // Before the window is first shown its frame is unknown; its content size stands in.
    const QSize size = frameGeometry().size().expandedTo(this->size());
    move(besidePosition(mainWindow.frameGeometry(), size, available));
}

} // namespace varnolt
