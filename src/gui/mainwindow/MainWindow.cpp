#include "gui/mainwindow/MainWindow.h"

#include "core/app/QuitSequence.h"
#include "core/app/Session.h"
#include "core/mainwindow/ReleaseSortModel.h"
#include "gui/mainwindow/ReleaseItemDelegate.h"
#include "gui/widgets/SystemFont.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

#include <cmath>

namespace varnolt {

namespace {

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    label->setWordWrap(false);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // The keyboard stays in the shown list, so that typing after a click still selects there;
    // Return, Ctrl+S and Ctrl+P reach what the buttons do.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

MainWindow::MainWindow(Session &session, WeekOperations &weekOperations, QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_weekSwitch(session.main, session.printWindow, session.feedback(), weekOperations)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Varnolt"));

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("MainWindowContent"));
    m_content->setMinimumSize(MinimumWidth, MinimumHeight);
    m_content->setMaximumSize(MaximumSize, MaximumSize);
    m_content->installEventFilter(this);
    setCentralWidget(m_content);

    createControls();

    // Created centred on the main screen; start-up then restores or re-centres it.
    QRect rect(0, 0, MainWindowState::DefaultWidth, MainWindowState::DefaultHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        rect.moveCenter(screen->availableGeometry().center());
    setContentGeometry(rect);
    layoutControls();
    showTabPage(0);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    MainWindowState &main = m_session.main;

    m_tabs = new QTabWidget(m_content);
    m_tabs->setObjectName(QStringLiteral("TabPanel1"));
    // The lists below take the keyboard focus after every tab change; arrow keys on a
    // focused tab bar would also steal Ctrl+Left/Right from the week switch.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    for (int tab = 0; tab < PublisherTable::Count; ++tab) {
        auto *page = new QWidget(m_tabs);
        page->setObjectName(QStringLiteral("TabPage%1").arg(tab));
        m_tabs->addTab(page, QString::fromUtf16(PublisherTable::forTab(tab).tabName));
    }

    // The lists and count lines sit over the tab panel in window coordinates; only the
    // shown tab's pair is visible.
    for (int number = 1; number <= PublisherTable::Count; ++number)
        setUpList(number);

    m_weekText = makeLabel(m_content, QStringLiteral("WeekText"), main.weekText(), Qt::AlignCenter);
    QFont bold = m_weekText->font();
    bold.setBold(true);
    m_weekText->setFont(bold);

    m_saveButton = makeButton(m_content, QStringLiteral("SaveButton"), QStringLiteral("Save"));
    // Drawn as the default button; Return reaches it through keyPressEvent.
    m_saveButton->setDefault(true);
    m_printButton = makeButton(m_content, QStringLiteral("PrintButton"), QStringLiteral("Print"));

    m_separator = new QFrame(m_content);
    m_separator->setObjectName(QStringLiteral("Separator1"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);

    const QFont small = SystemFont::sized(font(), SystemFont::SmallPoints);
    const SelectionState &selection = m_session.selection;
    m_totalSelected = makeLabel(m_content, QStringLiteral("TotalSelected"),
                                selection.totalSelected(), Qt::AlignLeft | Qt::AlignVCenter);
    m_totalSelected->setFont(small);
    m_detailText = makeLabel(m_content, QStringLiteral("DetailText"), selection.detailText(),
                             Qt::AlignLeft | Qt::AlignVCenter);
    m_detailText->setFont(small);

    m_thisWeekButton = makeButton(m_content, QStringLiteral("ThisWeekButton"),
                                  QStringLiteral("This Week"));
    m_nextWeekButton = makeButton(m_content, QStringLiteral("NextWeek"), QStringLiteral("Next Week"));

    // Ctrl with an arrow switches weeks whichever control has the focus (buttons would take
    // the arrows for focus moves). Only Ctrl is asked for: Shift or Alt held as well makes no
    // difference.
    const auto bindKey = [this](Qt::Key key, auto action) {
        const Qt::KeyboardModifiers alsoHeld[] = {{}, Qt::ShiftModifier, Qt::AltModifier,
                                                  Qt::ShiftModifier | Qt::AltModifier};
        for (Qt::KeyboardModifiers also : alsoHeld) {
            auto *shortcut =
                new QShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | also, key)), this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, action);
        }
    };
    bindKey(Qt::Key_Right, [this] { switchWeek(Week::Next, WeekSwitch::Path::Key); });
    bindKey(Qt::Key_Left, [this] { switchWeek(Week::This, WeekSwitch::Path::Key); });

    m_contextualMenu = new QMenu(this);
    m_contextualMenu->setObjectName(QStringLiteral("ContextualMenu1"));

    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::showTabPage);
    connect(m_saveButton, &QPushButton::clicked, this, &MainWindow::SaveButton_Action);
    connect(m_printButton, &QPushButton::clicked, this, &MainWindow::PrintButton_Action);
    connect(m_thisWeekButton, &QPushButton::clicked, this, &MainWindow::ThisWeekButton_Action);
    connect(m_nextWeekButton, &QPushButton::clicked, this, &MainWindow::NextWeek_Action);
    connect(&main, &MainWindowState::weekTextChanged, m_weekText, &QLabel::setText);
    connect(&m_session.selection, &SelectionState::totalsChanged, this, &MainWindow::showTotals);
}

void MainWindow::setUpList(int number)
{
    ReleaseListModel &releases = m_session.main.listBox(number);
    const Publisher &publisher = PublisherTable::forListBox(number);

    auto *sorted = new ReleaseSortModel(&releases, this);
    auto *list = new TypeSelectListBox(m_content);
    list->setObjectName(QStringLiteral("ListBox%1").arg(number));
    list->setItemDelegate(new ReleaseItemDelegate(list));
    list->setFont(SystemFont::sized(list->font(), SystemFont::ListPoints));
    list->setModel(sorted);
    list->setSortingEnabled(true);
    list->sortByColumn(releases.headingIndex(), Qt::AscendingOrder);
    // Only the Magazines and Related lists keep their column widths fixed.
    list->header()->setSectionResizeMode(number >= 7 ? QHeaderView::Fixed : QHeaderView::Interactive);
    list->header()->setStretchLastSection(false);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->setColumnWidthPercents({70, 17, 13});
    m_lists[number - 1] = list;
    m_sorted[number - 1] = sorted;

    // The list follows its sort heading: a loader sets it, a heading click changes it.
    connect(&releases, &ReleaseListModel::headingIndexChanged, list, [list, &releases](int column) {
        list->sortByColumn(column, releases.sortOrder());
    });
    connect(list->header(), &QHeaderView::sortIndicatorChanged, &releases,
            [&releases](int column, Qt::SortOrder order) { releases.setSortHeading(column, order); });

    // Only the user's ticks come this way; the program's own ticks recount by themselves.
    connect(&releases, &ReleaseListModel::userTicked, this, [this] { m_weekSwitch.userTicked(); });

    connect(list, &TypeSelectListBox::contextualSelection, this,
            [this, number](const QPoint &globalPos) {
                Q_EMIT contextualMenuRequested(number, selectedRow(number), globalPos);
                if (!m_contextualMenu->isEmpty())
                    m_contextualMenu->popup(globalPos);
            });

    auto *count = makeLabel(m_content, QString::fromUtf16(publisher.countTextName),
                            m_session.selection.countText(number), Qt::AlignCenter);
    m_countTexts[number - 1] = count;
}

int MainWindow::menuBarHeight() const
{
    // What the window holds above the content area: the menu bar, when it is not the
    // desktop's own (then it stays hidden). Worked out as the layout does it, so the answer
    // is the same before the window is shown (start-up sizes it then) as after; the saved
    // and the restored size are one measure.
    const QWidget *bar = menuWidget();
    if (!bar || bar->isHidden() || bar->isWindow())
        return 0;
    int height = bar->heightForWidth(std::max(width(), bar->minimumWidth()));
    if (height < 0)
        height = bar->sizeHint().height();
    return std::clamp(height, bar->minimumHeight(), bar->maximumHeight());
}

QSize MainWindow::contentSize() const
{
    return {width(), height() - menuBarHeight()};
}

QRect MainWindow::contentGeometry() const
{
    const QRect frame = geometry();
    return {frame.left(), frame.top(), frame.width(), frame.height() - menuBarHeight()};
}

void MainWindow::setContentGeometry(const QRect &rect)
{
    const int w = std::clamp(rect.width(), MinimumWidth, MaximumSize);
    const int h = std::clamp(rect.height(), MinimumHeight, MaximumSize);
    setGeometry(rect.left(), rect.top(), w, h + menuBarHeight());
    keepGeometry();
}

void MainWindow::keepGeometry()
{
    m_session.main.geometry = contentGeometry();
}

void MainWindow::installMenuBar(QMenuBar *bar)
{
    const QRect content = contentGeometry();
    setMenuBar(bar);
    // Shown now, so the content keeps its size below it (a desktop-wide menu bar stays
    // hidden and takes no room).
    bar->show();
    setContentGeometry(content);
}

int MainWindow::shownListBox() const
{
    return PublisherTable::listBoxForTab(tab());
}

std::optional<ReleaseRow> MainWindow::selectedRelease() const
{
    const int number = shownListBox();
    const int row = selectedRow(number);
    if (row < 0)
        return std::nullopt;
    return m_session.main.listBox(number).row(row);
}

int MainWindow::selectedRow(int number) const
{
    const int shownRow = listBox(number)->selectedRow();
    if (shownRow < 0)
        return -1;
    const ReleaseSortModel *sorted = m_sorted.at(number - 1);
    return sorted->mapToSource(sorted->index(shownRow, 0)).row();
}

bool MainWindow::selectRow(int number, int row)
{
    if (number < 1 || number > PublisherTable::Count)
        return false;
    const ReleaseSortModel *sorted = m_sorted.at(number - 1);
    const QModelIndex source = sorted->sourceModel()->index(row, 0);
    if (!source.isValid())
        return false;
    const QModelIndex shown = sorted->mapFromSource(source);
    TypeSelectListBox *list = listBox(number);
    list->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect
                                                       | QItemSelectionModel::Rows);
    list->scrollTo(shown, QAbstractItemView::PositionAtTop);
    return true;
}

int MainWindow::tab() const
{
    return m_tabs->currentIndex();
}

void MainWindow::setTab(int index)
{
    if (index < 0 || index >= PublisherTable::Count)
        return;
    if (index == m_tabs->currentIndex())
        showTabPage(index);
    else
        m_tabs->setCurrentIndex(index);
}

void MainWindow::showTabPage(int index)
{
    if (index < 0 || index >= PublisherTable::Count)
        return;
    const int shown = PublisherTable::listBoxForTab(index);
    for (int number = 1; number <= PublisherTable::Count; ++number) {
        m_lists[number - 1]->setVisible(number == shown);
        m_countTexts[number - 1]->setVisible(number == shown);
    }
    listBox(shown)->setFocus(Qt::OtherFocusReason);
}

void MainWindow::layoutControls()
{
    const int W = m_content->width();
    const int H = m_content->height();

    m_weekText->setGeometry(20, 19, W - 40, 20);
    m_tabs->setGeometry(20, 50, W - 40, H - 178);
    for (int i = 0; i < PublisherTable::Count; ++i) {
        m_lists[i]->setGeometry(40, 100, W - 80, H - 288);
        m_countTexts[i]->setGeometry(40, H - 168, W - 80, 20);
    }

    // The week buttons sit side by side, 12 pixels apart, centred on the window's middle.
    const int half = int(std::lround(W / 2.0));
    const int thisLeft = half - 95 - 6;
    m_thisWeekButton->setGeometry(thisLeft, H - 108, 95, 25);
    m_nextWeekButton->setGeometry(thisLeft + 95 + 12, H - 108, 95, 25);

    m_separator->setGeometry(20, H - 63, W - 40, 4);
    m_totalSelected->setGeometry(20, H - 48, W - 199, 20);
    m_detailText->setGeometry(20, H - 32, W - 199, 20);
    m_printButton->setGeometry(W - 176, H - 40, 72, 20);
    m_saveButton->setGeometry(W - 92, H - 40, 72, 20);
}

void MainWindow::showTotals()
{
    const SelectionState &selection = m_session.selection;
    for (int number = 1; number <= PublisherTable::Count; ++number)
        m_countTexts[number - 1]->setText(selection.countText(number));
    m_totalSelected->setText(selection.totalSelected());
    m_detailText->setText(selection.detailText());
}

void MainWindow::switchWeek(Week week, WeekSwitch::Path path)
{
    QString error;
    const WeekSwitch::Outcome outcome = m_weekSwitch.show(week, path, &error);
    // The switch has beeped; the user is also told which list could not be read, and why.
    if (outcome == WeekSwitch::Outcome::Unavailable && !error.isEmpty())
        m_session.prompter().showMessage(week == Week::This
                                             ? QStringLiteral("This week's list could not be shown.")
                                             : QStringLiteral("Next week's list could not be shown."),
                                         error);
    if (outcome == WeekSwitch::Outcome::Shown && path == WeekSwitch::Path::ButtonOrMenu) {
        for (TypeSelectListBox *list : m_lists)
            list->scrollToTop();
    }
}

void MainWindow::ThisWeekButton_Action()
{
    switchWeek(Week::This, WeekSwitch::Path::ButtonOrMenu);
}

void MainWindow::NextWeek_Action()
{
    switchWeek(Week::Next, WeekSwitch::Path::ButtonOrMenu);
}

void MainWindow::ViewThisWeek_Action()
{
    ThisWeekButton_Action();
}

void MainWindow::ViewNextWeek_Action()
{
    NextWeek_Action();
}

void MainWindow::showPublisherTab(QStringView viewItem)
{
    for (const Publisher &p : PublisherTable::byListBox()) {
        if (viewItem == p.viewMenuItem) {
            setTab(p.tab);
            return;
        }
    }
}

void MainWindow::SaveButton_Action()
{
    Q_EMIT saveRequested();
}

void MainWindow::PrintButton_Action()
{
    Q_EMIT printRequested();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Return presses Save, the window's default button, when the focused control leaves it.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        m_saveButton->animateClick();
        return;
    }
    // The main window does not close by Ctrl+W (closing it quits the program): it beeps,
    // whatever other modifier is held too. This is the window's own key handling, not a
    // shortcut, so a list with the focus first takes the key into its type-select burst and
    // then passes it on here.
    if (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier)) {
        m_session.beep();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    keepGeometry();
    Globals::DoQuit(m_session);
    event->accept();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    keepGeometry();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    keepGeometry();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        layoutControls();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace varnolt
