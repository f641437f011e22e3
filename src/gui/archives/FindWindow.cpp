#include "gui/archives/FindWindow.h"

#include "core/app/Session.h"
#include "core/archives/FindResultModel.h"
#include "core/archives/TitleSearch.h"
#include "core/releases/PublisherTable.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/FocusFrameButton.h"
#include "gui/widgets/SystemFont.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnolt {

namespace {

constexpr int Width = 319;
constexpr int Height = 329;

} // namespace

FindWindow::FindWindow(Session &session, MainWindow &mainWindow, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , m_session(session)
    , m_mainWindow(mainWindow)
    , m_results(new FindResultModel(this))
{
    setObjectName(QStringLiteral("FindWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find"));
    setMinimumSize(Width, Height);
    setMaximumSize(32000, 32000);
    resize(Width, Height);

    auto *label = new QLabel(QStringLiteral("Search for the following title:"), this);
    label->setObjectName(QStringLiteral("StaticText1"));

    m_query = new QLineEdit(this);
    m_query->setObjectName(QStringLiteral("EditField1"));

    m_clear = new FocusFrameButton(QStringLiteral("Clear"), this);
    m_clear->setObjectName(QStringLiteral("PushButton1"));
    connect(m_clear, &QPushButton::clicked, this, &FindWindow::PushButton1_Action);

    m_find = new FocusFrameButton(QStringLiteral("Find"), this);
    m_find->setObjectName(QStringLiteral("FindButton"));
    m_find->setDefault(true);
    connect(m_find, &QPushButton::clicked, this, &FindWindow::FindButton_Action);

    // Tab reaches both buttons; Space presses the one it reached, and so does Return, as in any
    // dialog: a button with the keyboard is the default while it has it (auto-default), drawn
    // so, and Find is again once the keyboard leaves it. A click takes no focus and hands the
    // keyboard to the field, wherever it was, so the next title can be typed at once whatever
    // the button did.
    for (QPushButton *button : {m_clear, m_find}) {
        button->setAutoDefault(true);
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
    }

    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto *resultsLabel = new QLabel(QStringLiteral("Results matching your query:"), this);
    resultsLabel->setObjectName(QStringLiteral("StaticText2"));

    m_resultList = new TypeSelectListBox(this);
    m_resultList->setObjectName(QStringLiteral("ResultList"));
    m_resultList->setModel(m_results);
    m_resultList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_resultList->setFont(SystemFont::sized(m_resultList->font(), SystemFont::ListPoints));
    m_resultList->header()->setStretchLastSection(true);
    // The title column is the list's sort column from the start, so typing selects as soon as
    // there are rows; the search itself leaves its results in search order, so the heading
    // shows its arrow only once a click on it has sorted them.
    m_resultList->header()->setSectionsClickable(true);
    m_resultList->header()->setSortIndicator(0, Qt::AscendingOrder);
    m_resultList->setTypeSelectColumn(0);
    connect(m_resultList->header(), &QHeaderView::sectionClicked, this, &FindWindow::sortResults);
    connect(m_resultList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { ResultList_DoubleClick(index.row()); });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_find);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->setSpacing(8);
    layout->addWidget(label);
    layout->addWidget(m_query);
    layout->addLayout(buttons);
    layout->addWidget(separator);
    layout->addWidget(resultsLabel);
    layout->addWidget(m_resultList, 1);

    m_query->setFocus();
}

void FindWindow::FindButton_Action()
{
    // The query is the field's text as typed: blanks count, letters are not changed.
    const QString query = m_query->text();
    if (query.isEmpty()) {
        // Only the beep; the results of the last search stay.
        m_session.beep();
        return;
    }
    m_results->setResults(TitleSearch::find(m_session.main, query));
    showSearchOrder();
}

void FindWindow::PushButton1_Action()
{
    // From the keyboard too, the next title is typed at once.
    m_query->setFocus(Qt::OtherFocusReason);
    m_query->clear();
    m_results->clear();
    showSearchOrder();
}

void FindWindow::showSearchOrder()
{
    m_sortedOrder.reset();
    m_resultList->header()->setSortIndicatorShown(false);
}

void FindWindow::ResultList_DoubleClick(int row)
{
    const FindResult *result = m_results->result(row);
    if (!result)
        return;
    // The lists may have been reloaded or changed since the search.
    const std::optional<int> at = TitleSearch::locate(m_session.main, *result);
    if (!at) {
        m_session.beep();
        return;
    }
    m_mainWindow.setTab(PublisherTable::tabForListBox(result->listBox));
    m_mainWindow.selectRow(result->listBox, *at);
}

void FindWindow::sortResults(int column)
{
    // The first click after a search sorts ascending, each later one reverses. The header's
    // own indicator may have flipped already on the click, so the order is kept here.
    const Qt::SortOrder order = m_sortedOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                    : Qt::AscendingOrder;
    m_sortedOrder = order;
    m_resultList->header()->setSortIndicator(column, order);
    m_resultList->header()->setSortIndicatorShown(true);
    m_results->sort(column, order);
}

bool FindWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == m_clear || watched == m_find))
        m_query->setFocus(Qt::MouseFocusReason);
    return QDialog::eventFilter(watched, event);
}

void FindWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier)) {
        close();
        return;
    }
    // Neither button cancels: Escape leaves the window as it is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace varnolt
