/*
 * Builds and runs the favorites manager window. It has two tabs, inclusions and exclusions, each
 * with a description, a sorted keyword list, a prompt and an entry field; three shared buttons act
 * on the tab shown. Keyword edits go through the member KeywordEditor, whose stores' changed
 * signals refill the lists through refresh. Any add or save that does not fail then runs the
 * favorites pass, then the exclusion pass, over the main lists, recounts the ticked titles, and
 * may close the window by preference. Controls are placed by hand in layoutControls, and the
 * delete keys do nothing until a confirmation callback is set.
 */
#include "gui/favorites/FavoritesManager.h"

#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"
#include "core/common/TextListModel.h"
#include "core/common/WindowPlacement.h"
#include "core/favorites/KeywordStore.h"
#include "core/selection/SelectionPasses.h"
#include "gui/platform/CommandRegistry.h"
#include "gui/widgets/SystemFont.h"
#include "gui/widgets/TypeSelectListBox.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>


namespace varnolt {

namespace {

const QString InclusionsDescription = QStringLiteral(
    "Inclusion keywords work as filters to help select comic book titles for you so that you "
    "don't accidentally miss a new release. Enter a full or partial title/name below to add to "
    "your list, and any comics that contain that keyword will be automatically selected for "
    "you.");
const QString ExclusionsDescription = QStringLiteral(
    "Exclusion keywords work as filters to prevent certain comic book titles from ever being "
    "automatically selected by the favorites manager. For the best results, enter the full "
    "title/name below and any comics that contain that keyword will not be selected for you.");

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text)
{
    // Not auto-default, so a focused button does not capture Return; keyPressEvent routes Return
    // and Enter to Add instead.
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text, so the descriptions and prompts are never interpreted as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

FavoritesManager::FavoritesManager(Session &session, CommandRegistry &menu, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_session(session)
    , m_editor(session.FavoritesList, session.ExclusionsList)
{
    setObjectName(QStringLiteral("FavoritesManager"));
    setWindowTitle(QStringLiteral("Favorites Manager"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the height can change.
    setMinimumSize(DefaultWidth, MinimumHeight);
    setMaximumSize(DefaultWidth, QWIDGETSIZE_MAX);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabPanel1"));
    // The tab pages stay empty: each page's controls are children of the window laid over the tab
    // panel, and showPage switches which set is visible.
    m_tabs->addTab(new QWidget(m_tabs), QStringLiteral("Inclusions"));
    m_tabs->addTab(new QWidget(m_tabs), QStringLiteral("Exclusions"));

    createPage(KeywordList::Inclusions, InclusionsDescription,
               QStringLiteral("Inclusion Keyword"), QStringLiteral("Enter new inclusion keyword here:"));
    createPage(KeywordList::Exclusions, ExclusionsDescription,
               QStringLiteral("Exclusion Keyword"), QStringLiteral("Enter new exclusion keyword here:"));

    m_deleteButton = makeButton(this, QStringLiteral("DeleteButton"), QStringLiteral("Delete"));
    m_clearButton = makeButton(this, QStringLiteral("ClearButton"), QStringLiteral("Clear"));
    m_addButton = makeButton(this, QStringLiteral("AddButton"), m_editor.addButtonCaption());
    m_addButton->setDefault(true); // drawn as the default; Return reaches it by keyPressEvent

    // currentChanged passes the new tab index, which showPage uses as the page index: 0 for
    // inclusions, 1 for exclusions.
    connect(m_tabs, &QTabWidget::currentChanged, this, &FavoritesManager::showPage);
    connect(m_addButton, &QPushButton::clicked, this, &FavoritesManager::AddButton_Action);
    connect(m_clearButton, &QPushButton::clicked, this, &FavoritesManager::ClearButton_Action);
    connect(m_deleteButton, &QPushButton::clicked, this, &FavoritesManager::DeleteButton_Action);
    connect(page(KeywordList::Inclusions).list, &QAbstractItemView::doubleClicked, this,
            &FavoritesManager::FavList_DoubleClick);
    connect(page(KeywordList::Exclusions).list, &QAbstractItemView::doubleClicked, this,
            &FavoritesManager::ExcList_DoubleClick);

    // Ctrl+W closes the window whichever control has the focus.
    auto *closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    closeKey->setContext(Qt::WindowShortcut);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    // Select All in this window is routed to EditSelectAll_Action, which selects the text in both
    // entry fields.
    menu.bindWindowHandler(this, u"EditSelectAll", [this] { EditSelectAll_Action(); });

    // Open: the lists show the keyword stores from now on.
    for (KeywordList list : {KeywordList::Inclusions, KeywordList::Exclusions}) {
        connect(&m_editor.store(list), &KeywordStore::changed, this, [this, list] { refresh(list); });
        // Filled once now, so both lists are complete before any change signal arrives.
        refresh(list);
    }
    // The size resizeEvent uses to place the controls; showPage(0) then hides the exclusions
    // page's controls.
    resize(DefaultWidth, DefaultHeight);
    showPage(0);
    // Typing goes into the entry field from the moment the window opens.
    page(KeywordList::Inclusions).entry->setFocus();
    // Only a window with a parent is centred over it; without one it keeps the default position.
    if (parent)
        placeOver(*parent);
}

void FavoritesManager::placeOver(const QWidget &window)
{
    // Centred over the main window, as a dialog would be, and kept on its screen.
    const QScreen *screen = window.screen();
    // Without a screen, an empty rectangle is passed as the bounds to keep the window within.
    move(WindowPlacement::centredOn(size(), window.frameGeometry(),
                                    screen ? screen->availableGeometry() : QRect())
             .topLeft());
}

void FavoritesManager::createPage(KeywordList list, const QString &description,
                                  const QString &heading, const QString &prompt)
{
    const bool inclusions = list == KeywordList::Inclusions;
    Page &p = page(list);

    QLabel *text = makeLabel(this, inclusions ? QStringLiteral("StaticText2")
                                              : QStringLiteral("StaticText4"), description);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setFont(SystemFont::sized(text->font(), SystemFont::SmallPoints));

    p.model = new TextListModel(heading, this);
    p.list = new TypeSelectListBox(this);
    p.list->setObjectName(inclusions ? QStringLiteral("FavList") : QStringLiteral("ExcList"));
    p.list->setModel(p.model);
    // The view is set on the model directly, with no proxy, so a view row indexes the model's
    // texts() directly; selectedKeyword relies on this.
    p.list->setSortingEnabled(true);
    p.list->sortByColumn(0, Qt::AscendingOrder);
    p.list->header()->setStretchLastSection(true);

    auto *separator = new QFrame(this);
    separator->setObjectName(inclusions ? QStringLiteral("Separator1") : QStringLiteral("Separator2"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    QLabel *label = makeLabel(this, inclusions ? QStringLiteral("StaticText1")
                                               : QStringLiteral("StaticText3"), prompt);

    p.entry = new QLineEdit(this);
    p.entry->setObjectName(inclusions ? QStringLiteral("EntryField") : QStringLiteral("EntryField2"));
    // The Add/Save button is the window's default button.
    connect(p.entry, &QLineEdit::returnPressed, this, [this] { m_addButton->click(); });

    // The order is fixed: layoutControls places controls[0] to [4] as description, list,
    // separator, prompt and entry.
    p.controls = {text, p.list, separator, label, p.entry};
}

void FavoritesManager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // After the base handler, so height() already returns the new size.
    layoutControls();
}

void FavoritesManager::layoutControls()
{
    // The window's own coordinates; the controls of both pages lie over the tab panel and
    // only the shown tab's are visible. Only the height changes: the lists and the tab panel
    // grow with it, the controls below them keep their distance from the bottom.
    const int H = height();
    // Example: at height 500 the tab panel is 425 high, the list runs from y 147 for 190 pixels,
    // the separator sits at y 352, the entry at 397 and the buttons at 460. The list needs a
    // height above 310 to be positive.
    m_tabs->setGeometry(20, 14, 340, H - 75);
    for (const Page &p : m_pages) {
        p.controls[0]->setGeometry(40, 65, 300, 70);
        p.controls[1]->setGeometry(40, 147, 300, H - 310);
        p.controls[2]->setGeometry(40, H - 148, 300, 4);
        p.controls[3]->setGeometry(40, H - 130, 300, 20);
        p.controls[4]->setGeometry(40, H - 103, 300, 22);
    }
    m_deleteButton->setGeometry(20, H - 40, 72, 20);
    m_clearButton->setGeometry(204, H - 40, 72, 20);
    m_addButton->setGeometry(288, H - 40, 72, 20);
}

void FavoritesManager::showPage(int tab)
{
    // Each control is visible only on its own page; a tab index other than 0 or 1 hides both
    // pages.
    for (int i = 0; i < int(m_pages.size()); ++i) {
        for (QWidget *control : m_pages[i].controls)
            control->setVisible(i == tab);
    }
}

KeywordList FavoritesManager::shownList() const
{
    // Any index other than 1 counts as inclusions.
    return m_tabs->currentIndex() == 1 ? KeywordList::Exclusions : KeywordList::Inclusions;
}

void FavoritesManager::setShownList(KeywordList list)
{
    // The tab index is the enum's integer value, the same mapping shownList reads back.
    m_tabs->setCurrentIndex(int(list));
}

std::optional<QString> FavoritesManager::selectedKeyword(KeywordList list) const
{
    const Page &p = page(list);
    const int row = p.list->selectedRow();
    // A selected row outside the model's texts, including a negative one when nothing is selected,
    // yields no keyword.
    if (row < 0 || row >= p.model->texts().size())
        return std::nullopt;
    return p.model->texts().at(row);
}

void FavoritesManager::refresh(KeywordList list)
{
    // The keyword selected before stays selected when it is still there.
    Page &p = page(list);
    // Read before the refill, while the selected row still refers to the old contents.
    const std::optional<QString> selected = selectedKeyword(list);
    p.model->setTexts(m_editor.store(list).keywords());
    if (!selected)
        return;
    // Matched by exact text, and the first equal entry wins. Example: with "Batman" selected and
    // the store now holding "Aquaman" and "Batman", row 1 is selected again.
    const qsizetype row = p.model->texts().indexOf(*selected);
    if (row >= 0)
        p.list->setCurrentIndex(p.model->index(int(row), 0));
}

void FavoritesManager::showKeyword(KeywordList list, const QString &keyword, bool showTab)
{
    QLineEdit *entry = page(list).entry;
    entry->setText(keyword);
    // The cursor goes after the last character, so typing continues the keyword.
    entry->setCursorPosition(int(keyword.size()));
    if (showTab)
        setShownList(list);
    // The field takes focus only while its tab is shown, so a keyword placed in the hidden tab's
    // field does not move the keyboard there.
    if (shownList() == list)
        entry->setFocus();
}

void FavoritesManager::FavList_DoubleClick()
{
    doubleClicked(KeywordList::Inclusions);
}

void FavoritesManager::ExcList_DoubleClick()
{
    doubleClicked(KeywordList::Exclusions);
}

void FavoritesManager::doubleClicked(KeywordList list)
{
    // The editor decides from the selected keyword (none when no row is selected) what goes into
    // the field; the caption is read again because it follows the editor's state.
    if (const std::optional<QString> keyword = m_editor.doubleClicked(selectedKeyword(list))) {
        page(list).entry->setText(*keyword);
        m_addButton->setText(m_editor.addButtonCaption());
    }
}

void FavoritesManager::ClearButton_Action()
{
    QLineEdit *entry = page(shownList()).entry;
    // False from the editor means nothing is cleared: only a beep, and the field keeps its text.
    if (!m_editor.clear(entry->text())) {
        m_session.beep();
        return;
    }
    entry->clear();
    m_addButton->setText(m_editor.addButtonCaption());
}

void FavoritesManager::AddButton_Action()
{
    TabPanelCode(shownList());
}

void FavoritesManager::TabPanelCode(KeywordList list)
{
    // TabPanel1Code (inclusions) and TabPanel2Code (exclusions) in one: the store is written
    // and holds the new keywords before the selection runs.
    Page &p = page(list);
    // The editor receives the field's text and the list's selected keyword, or none.
    const KeywordEditor::Outcome outcome =
        m_editor.addOrSave(list, p.entry->text(), selectedKeyword(list));
    report(list, outcome);
    // Only a stored keyword empties the field; otherwise the typed text stays.
    if (outcome.result == KeywordEditor::Result::Stored)
        p.entry->clear();
    m_addButton->setText(m_editor.addButtonCaption());
    if (outcome.result == KeywordEditor::Result::Failed)
        return; // the message is up; the window stays with the keyword in its field

    // Both Refused and Stored reach the selection passes; only Failed stops before them.
    DoFMClose();
    // With the preference set the window closes, which also deletes it (WA_DeleteOnClose).
    if (PrefsRecord::isTrue(m_session.prefs.CloseFavsCheckValue))
        close();
}

void FavoritesManager::DoFMClose()
{
    // The passes chain: SelectFMFavorites calls SelectFMExclusions, which calls
    // CountFMSelectedTitles, so exclusions always act after inclusions on the same lists, and the
    // count comes last.
    SelectFMFavorites();
    m_session.playSound(Sound::Saved);
}

void FavoritesManager::SelectFMFavorites()
{
    SelectionPasses::favoritesPass(m_session.main, m_session.FavoritesList.keywords());
    SelectFMExclusions();
}

void FavoritesManager::SelectFMExclusions()
{
    SelectionPasses::exclusionPass(m_session.main, m_session.ExclusionsList.keywords());
    CountFMSelectedTitles();
}

void FavoritesManager::CountFMSelectedTitles()
{
    Globals::CountSelectedTitles(m_session);
}

void FavoritesManager::DeleteButton_Action()
{
    const KeywordList list = shownList();
    // Acts on the shown tab's selected keyword; the editor refuses or fails without one, as report
    // shows.
    const KeywordEditor::Outcome outcome = m_editor.remove(list, selectedKeyword(list));
    report(list, outcome);
    // The Delete sound plays only when the store was written.
    if (outcome.result == KeywordEditor::Result::Stored)
        m_session.playSound(Sound::Delete);
}

void FavoritesManager::report(KeywordList list, const KeywordEditor::Outcome &outcome)
{
    // Refused gives only a beep; Failed shows the list's write-failure heading with the editor's
    // error over this window; Stored shows nothing.
    if (outcome.result == KeywordEditor::Result::Refused)
        m_session.beep();
    else if (outcome.result == KeywordEditor::Result::Failed)
        m_session.prompter().showMessage(textsFor(list).writeFailed, outcome.error, this);
}

bool FavoritesManager::EditSelectAll_Action()
{
    // Both fields, the hidden one included, have their text selected.
    for (KeywordList list : {KeywordList::Exclusions, KeywordList::Inclusions})
        page(list).entry->selectAll();
    return false;
}

void FavoritesManager::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Ctrl+Backspace and Delete ask to delete the selected inclusion keyword, plain Backspace
    // falls through to the base handler, Return and Enter press Add, and Escape presses Clear, for
    // the key presses that reach the window.
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (ctrl) {
            askToDeleteFavorite(true);
            return;
        }
        break;
    case Qt::Key_Delete:
        // Delete asks silently when nothing is selected, whereas Ctrl+Backspace beeps in that
        // case.
        askToDeleteFavorite(false);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_addButton->click();
        return;
    case Qt::Key_Escape:
        m_clearButton->click();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void FavoritesManager::askToDeleteFavorite(bool beepWithoutSelection)
{
    // The keys always act on the inclusion keywords, whichever tab shows.
    if (!selectedKeyword(KeywordList::Inclusions)) {
        if (beepWithoutSelection)
            m_session.beep();
        return;
    }
    // Without a confirmation callback the delete keys do nothing at all.
    if (!m_deleteConfirmation)
        return;
    // The confirmed action may run after the manager is gone, so it captures a QPointer rather
    // than this, and the session by reference for the beep.
    m_deleteConfirmation([window = QPointer<FavoritesManager>(this), &session = m_session] {
        if (window)
            window->deleteConfirmedFavorite();
        else
            session.beep(); // the manager was closed meanwhile: nothing is selected
    });
}

// The selection is read again at confirmation time, so the keyword removed is the one selected
// then, which may differ from the one the user was asked about.
void FavoritesManager::deleteConfirmedFavorite()
{
    // The confirmation's OK has played the Delete sound already.
    report(KeywordList::Inclusions,
           m_editor.remove(KeywordList::Inclusions, selectedKeyword(KeywordList::Inclusions)));
}

} // namespace varnolt
