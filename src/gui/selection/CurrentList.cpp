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
    if (mainWindow) {
        m_mainWindow = mainWindow;
        m_mainAtCreation = mainWindow->geometry();
        placeBeside();
    }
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

void CurrentList::placeBeside()
{
    if (!m_mainWindow)
        return;
    const QWidget &main = *m_mainWindow;
    const QScreen *screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 32000, 32000);
    // The main window's frame where it stood at this window's making, with its decorations as
    // they are known now: one made at start-up comes before the window manager has framed the
    // main window. Before this window is first shown its own frame is unknown; its content
    // size stands in.
    const QRect content = main.geometry();
    const QRect frame = main.frameGeometry();
    const QMargins decorations(content.left() - frame.left(), content.top() - frame.top(),
                               frame.right() - content.right(), frame.bottom() - content.bottom());
    const QSize size = frameGeometry().size().expandedTo(this->size());
    move(besidePosition(m_mainAtCreation.marginsAdded(decorations), size, available));
}

void CurrentList::setVisible(bool visible)
{
    // Just before it is first shown the window is placed again, now that the main window's
    // decorations are known; after that it stays where it is. Placed before it has a window
    // of its own, the position is its frame's.
    if (visible && !m_placedForShow) {
        m_placedForShow = true;
        placeBeside();
    }
    QWidget::setVisible(visible);
}

} // namespace varnolt
