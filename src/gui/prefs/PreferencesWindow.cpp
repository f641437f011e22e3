/*
 * Builds the preferences window by hand from fixed rectangles: a toolbar of pane items sits over a
 * stack of five pages, one per Pane value, with no layouts. The Panes table drives the toolbar
 * items, titles and heights. The Bindings table ties each named control to a PrefsRecord string,
 * so loadControls and storeControls find controls by object name alone. A toolbar click checks its
 * item, then SmoothResize slides the window to the pane's height, and only its done callback
 * switches the page, title and paneShown. Closing applies the controls once, and keepForQuit
 * instead writes them straight into the session; whichever comes first blocks the other.
 */
#include "gui/prefs/PreferencesWindow.h"

#include "core/app/PrefsGlobals.h"
#include "core/app/Session.h"
#include "core/releases/PublisherTable.h"
#include "core/platform/Val.h"
#include "core/prefs/PrefsFile.h"
#include "gui/platform/Resources.h"
#include "gui/prefs/SmoothResize.h"
#include "gui/widgets/SystemFont.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>

namespace varnolt {

namespace {

// One row per pane: item is the toolbar action's object name, title is both the item's text and
// the window title once the pane is shown, and height is the content height the window slides to
// below the toolbar.
struct PaneInfo
{
    const char *item;
    const char *title;
    const QPixmap *(*picture)(); // its getter; the pictures carry alpha, so no mask is applied
    int height;
};

// Rows must stay in Pane order, since toolbar items and stacked pages are both indexed by pane
// number. Each height comes from the pane's lowest control: General's last check sits at y 134, 20
// high, so 134 + 20 + 20 = 174.
const PaneInfo Panes[PreferencesWindow::PaneCount] = {
    {"ToolbarItem1", "General", &Resources::GeneralImage, 174},
    {"ToolbarItem2", "Interface", &Resources::InterfaceImage, 140},
    {"ToolbarItem3", "Output", &Resources::OutputImage, 162},
    {"ToolbarItem4", "Updating", &Resources::UpdateImage, 84},
    {"ToolbarItem5", "Email", &Resources::MailImage, 222},
};

// InitialContentHeight sizes the window until the first pane is shown. PagePanelHeight is the page
// stack's fixed height, taller than every pane height, so the window's own height is what cuts a
// page off. MoveDownOnOpen is added to the centred position.
constexpr int InitialContentHeight = 350;
constexpr int PagePanelHeight = 280;
constexpr int MoveDownOnOpen = 40;

// The controls and the settings they edit, in the order of the record: loaded in this order
// when the window opens and stored in this order when it closes.
enum class Kind { Popup, Check, Field };
// control must equal an object name given in one of the build...Pane methods, and kind must match
// that widget's class, because loadControls and storeControls look the control up by name and
// static_cast it unchecked.
struct Binding
{
    const char *control;
    QString PrefsRecord::*setting;
    Kind kind;
};
const Binding Bindings[] = {
    {"TabChoicePopup", &PrefsRecord::TabChoicePopupValue, Kind::Popup},
    {"AppUpdateCheck", &PrefsRecord::AppUpdateCheckValue, Kind::Check},
    {"FileUpdateCheck", &PrefsRecord::FileUpdateCheckValue, Kind::Check},
    {"UseSoundsCheck", &PrefsRecord::UseSoundsCheckValue, Kind::Check},
    {"RememSizeCheck", &PrefsRecord::RememSizeCheckValue, Kind::Check},
    {"RememPosCheck", &PrefsRecord::RememPosCheckValue, Kind::Check},
    {"SelectFavsCheck", &PrefsRecord::SelectFavsCheckValue, Kind::Check},
    {"DivideByPubCheck", &PrefsRecord::DivideByPubCheckValue, Kind::Check},
    {"TaxRateField", &PrefsRecord::TaxRateFieldValue, Kind::Field},
    {"DiscountField", &PrefsRecord::DiscountFieldValue, Kind::Field},
    {"CloseFavsCheck", &PrefsRecord::CloseFavsCheckValue, Kind::Check},
    {"IncludePriceCheck", &PrefsRecord::IncludePriceCheckValue, Kind::Check},
    {"IncludeCodeCheck", &PrefsRecord::IncludeCodeCheckValue, Kind::Check},
    {"IncludeSummaryCheck", &PrefsRecord::IncludeSummaryCheckValue, Kind::Check},
    {"RememSelectionsCheck", &PrefsRecord::RememSelectionsCheckValue, Kind::Check},
    {"EmailAddressField", &PrefsRecord::EmailAddressFieldValue, Kind::Field},
    {"SMTPServerField", &PrefsRecord::SMTPServerFieldValue, Kind::Field},
    {"UseAuthCheck", &PrefsRecord::UseAuthenticationCheckValue, Kind::Check},
    {"aUsernameField", &PrefsRecord::aUsernameFieldValue, Kind::Field},
    {"aPasswordField", &PrefsRecord::aPasswordFieldValue, Kind::Field},
    {"EmailNameField", &PrefsRecord::EmailNameFieldValue, Kind::Field},
};


// Each add helper makes the widget a child of page, names it so findChild can reach it, and places
// it at an absolute rectangle in page coordinates.
QLabel *addLabel(QWidget *page, const char *name, const QString &text, const QRect &rect,
                 Qt::Alignment alignment = Qt::AlignLeft,
                 double points = SystemFont::NormalPoints)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(QLatin1StringView(name));
    label->setTextFormat(Qt::PlainText);
    // The caller's horizontal alignment is kept and vertical centring is always added.
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setFont(SystemFont::sized(label->font(), points));
    label->setGeometry(rect);
    return label;
}

QLineEdit *addField(QWidget *page, const char *name, const QRect &rect,
                    double points = SystemFont::NormalPoints)
{
    auto *field = new QLineEdit(page);
    field->setObjectName(QLatin1StringView(name));
    field->setFont(SystemFont::sized(field->font(), points));
    field->setGeometry(rect);
    return field;
}

QCheckBox *addCheck(QWidget *page, const char *name, const QString &text, const QRect &rect)
{
    auto *check = new QCheckBox(text, page);
    check->setObjectName(QLatin1StringView(name));
    check->setGeometry(rect);
    return check;
}

} // namespace

// Any number outside 0..PaneCount-1 gives 0 without reading the table.
int PreferencesWindow::paneHeight(int pane)
{
    return pane >= 0 && pane < PaneCount ? Panes[pane].height : 0;
}

QString PreferencesWindow::paneTitle(int pane)
{
    return pane >= 0 && pane < PaneCount ? QString::fromLatin1(Panes[pane].title) : QString();
}

PreferencesWindow::PreferencesWindow(Session &session, int pane)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("PreferencesWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Preferences"));

    buildToolbar();
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PagePanel1"));
    m_pages->setGeometry(0, toolbarHeight(), ContentWidth, PagePanelHeight);
    // Builders run in Pane order, so page n of the stack is pane n; reordering this array alone
    // would show the wrong page for a toolbar item.
    void (PreferencesWindow::*builders[PaneCount])(QWidget *) = {
        &PreferencesWindow::buildGeneralPane, &PreferencesWindow::buildInterfacePane,
        &PreferencesWindow::buildOutputPane, &PreferencesWindow::buildUpdatingPane,
        &PreferencesWindow::buildEmailPane};
    for (auto build : builders) {
        auto *page = new QWidget(m_pages);
        (this->*build)(page);
        m_pages->addWidget(page);
    }

    // A fixed size makes minimum equal maximum, which SmoothResize reads as a fixed-size window,
    // so each slide fixes the new size instead of merely resizing. placeOnScreen centres this
    // initial size.
    setFixedSize(ContentWidth, toolbarHeight() + InitialContentHeight);
    placeOnScreen();

    // What opening does: the pane asked for at its height, then the controls.
    m_pages->setCurrentIndex(pane >= 0 && pane < PaneCount ? pane : General);
    // On this still hidden window SmoothResize finishes at once, so page, title and paneShown are
    // all done before the constructor returns.
    if (pane >= 0 && pane < PaneCount)
        showPane(pane);
    // Runs last, once all five pages exist, since it finds every control by name.
    loadControls();
}

void PreferencesWindow::placeOnScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the window keeps its default position.
    if (!screen)
        return;
    // For example, an area of 1920 x 1040 at the origin and a window of 387 x 400 give a top-left
    // of (766, 320), moved down to (766, 360). Slides keep this top-left (anchor 0), so later
    // height changes grow or shrink downward from here.
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                              screen->availableGeometry());
    move(centred.topLeft() + QPoint(0, MoveDownOnOpen));
}

void PreferencesWindow::buildToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    // Exclusive, so checking one pane item unchecks the previous one.
    m_paneActions = new QActionGroup(this);
    m_paneActions->setExclusive(true);
    // Items are added in pane order, so showPane finds a pane's item at actions().at(pane).
    for (int pane = 0; pane < PaneCount; ++pane) {
        // A null picture gives an item with text only.
        const QPixmap *picture = Panes[pane].picture();
        QAction *item = m_toolbar->addAction(picture ? QIcon(*picture) : QIcon(),
                                             paneTitle(pane));
        item->setObjectName(QLatin1StringView(Panes[pane].item));
        item->setCheckable(true);
        m_paneActions->addAction(item);
        connect(item, &QAction::triggered, this, [this, pane] { showPane(pane); });
    }
    // With no layout the toolbar gets its hinted height by hand; toolbarHeight reads this back, so
    // it only holds after buildToolbar.
    m_toolbar->setGeometry(0, 0, ContentWidth, m_toolbar->sizeHint().height());
}

int PreferencesWindow::toolbarHeight() const
{
    return m_toolbar->height();
}

void PreferencesWindow::buildGeneralPane(QWidget *page)
{
    addLabel(page, "StaticText2", QStringLiteral("Local tax rate:"), {20, 22, 140, 21},
             Qt::AlignRight);
    addField(page, "TaxRateField", {172, 20, 60, 22});
    addLabel(page, "StaticText6", QStringLiteral("%"), {238, 22, 15, 21});
    addLabel(page, "StaticText4", QStringLiteral("(Ex: 8.25)"), {260, 23, 70, 20},
             Qt::AlignLeft, 10.0);
    addLabel(page, "StaticText3", QStringLiteral("Applicable discount:"), {20, 54, 140, 21},
             Qt::AlignRight);
    addField(page, "DiscountField", {172, 52, 60, 22});
    addLabel(page, "StaticText7", QStringLiteral("%"), {238, 54, 15, 21});
    addLabel(page, "StaticText5", QStringLiteral("(Ex: 10)"), {260, 55, 70, 20}, Qt::AlignLeft,
             10.0);
    addCheck(page, "SelectFavsCheck",
             QStringLiteral("Auto-select comics in favorites list at launch"), {20, 90, 347, 20});
    addCheck(page, "CloseFavsCheck",
             QStringLiteral("Close Favorites Manager after saving an entry"), {20, 112, 347, 20});
    addCheck(page, "RememSelectionsCheck",
             QStringLiteral("Remember selections between application launches"),
             {20, 134, 347, 20});
}

void PreferencesWindow::buildInterfacePane(QWidget *page)
{
    addLabel(page, "StaticText1", QStringLiteral("Default tab at launch:"), {20, 20, 140, 20});
    auto *tabs = new QComboBox(page);
    tabs->setObjectName(QStringLiteral("TabChoicePopup"));
    // Items go in tab order, so a popup index equals a tab number, which storeControls stores and
    // loadControls restores.
    for (int tab = 0; tab < PublisherTable::Count; ++tab)
        tabs->addItem(QString::fromUtf16(PublisherTable::forTab(tab).tabName));
    tabs->setGeometry(166, 20, 158, 20);
    addCheck(page, "UseSoundsCheck", QStringLiteral("Use application sounds"), {20, 56, 347, 20});
    addCheck(page, "RememSizeCheck", QStringLiteral("Remember window size"), {20, 78, 347, 20});
    addCheck(page, "RememPosCheck", QStringLiteral("Remember window position"),
             {20, 100, 347, 20});
}

void PreferencesWindow::buildOutputPane(QWidget *page)
{
    addLabel(page, "StaticText8",
             QStringLiteral("When saving, printing and emailing, do the following:"),
             {20, 20, 347, 20});
    addCheck(page, "DivideByPubCheck", QStringLiteral("Divide by publisher"), {20, 56, 300, 20});
    addCheck(page, "IncludePriceCheck", QStringLiteral("Include cover price"), {20, 78, 300, 20});
    addCheck(page, "IncludeCodeCheck", QStringLiteral("Include Previews code number"),
             {20, 100, 300, 20});
    addCheck(page, "IncludeSummaryCheck", QStringLiteral("Include pricing and totals information"),
             {20, 122, 300, 20});
}

void PreferencesWindow::buildUpdatingPane(QWidget *page)
{
    addCheck(page, "AppUpdateCheck",
             QStringLiteral("Check for application updates at every launch"), {20, 20, 347, 20});
    addCheck(page, "FileUpdateCheck", QStringLiteral("Check for data file updates at every launch"),
             {20, 44, 347, 20});
}

void PreferencesWindow::buildEmailPane(QWidget *page)
{
    addLabel(page, "StaticText10", QStringLiteral("Your name:"), {20, 21, 79, 21}, Qt::AlignRight);
    addField(page, "EmailNameField", {111, 20, 256, 22});
    addLabel(page, "StaticText9", QStringLiteral("Your email:"), {20, 53, 79, 21}, Qt::AlignRight);
    addField(page, "EmailAddressField", {111, 52, 256, 22});
    addLabel(page, "StaticText13", QStringLiteral("SMTP server:"), {11, 85, 88, 21},
             Qt::AlignRight);
    addField(page, "SMTPServerField", {111, 84, 256, 22});
    m_useAuth = addCheck(page, "UseAuthCheck", QStringLiteral("SMTP server requires authentication"),
                         {46, 126, 306, 20});
    // The account label and field, and the password pair below, start disabled; useAuthChanged
    // enables them from the check.
    addLabel(page, "SMTP01", QStringLiteral("Account ID:"), {65, 154, 80, 20}, Qt::AlignRight,
             SystemFont::SmallPoints)
        ->setEnabled(false);
    addField(page, "aUsernameField", {152, 154, 215, 20}, SystemFont::SmallPoints)
        ->setEnabled(false);
    addLabel(page, "SMTP02", QStringLiteral("Password:"), {65, 182, 80, 20}, Qt::AlignRight,
             SystemFont::SmallPoints)
        ->setEnabled(false);
    QLineEdit *password =
        addField(page, "aPasswordField", {152, 182, 215, 20}, SystemFont::SmallPoints);
    password->setEchoMode(QLineEdit::Password);
    password->setEnabled(false);
    // Connected before loadControls sets the check, so loading a stored true also enables the
    // account controls through this signal.
    connect(m_useAuth, &QCheckBox::toggled, this, &PreferencesWindow::useAuthChanged);
}

void PreferencesWindow::useAuthChanged()
{
    const bool on = m_useAuth->isChecked();
    // findChild searches the whole window by object name, so these names must match those given in
    // buildEmailPane.
    for (const char *name : {"SMTP01", "SMTP02", "aUsernameField", "aPasswordField"})
        findChild<QWidget *>(QLatin1StringView(name))->setEnabled(on);
}

void PreferencesWindow::loadControls()
{
    const PrefsRecord &prefs = m_session.prefs;
    for (const Binding &b : Bindings) {
        QWidget *control = findChild<QWidget *>(QLatin1StringView(b.control));
        const QString &value = prefs.*b.setting;
        switch (b.kind) {
        case Kind::Popup: {
            auto *popup = static_cast<QComboBox *>(control);
            // A number outside the tabs, or none, shows the first tab.
            popup->setCurrentIndex(ValInt(value, 0, popup->count() - 1, 0));
            break;
        }
        case Kind::Check:
            // Checks are read with PrefsRecord::isTrue; storeControls writes them back as "true"
            // or "false".
            static_cast<QCheckBox *>(control)->setChecked(PrefsRecord::isTrue(value));
            break;
        case Kind::Field:
            static_cast<QLineEdit *>(control)->setText(value); // caret after the text
            break;
        }
    }
    // setChecked emits toggled only on a change, so an unticked box loaded with false would send
    // nothing; calling this directly matches the account controls to the check in every case.
    useAuthChanged();
}

// Only the bound settings in prefs change; every other member keeps what the caller passed.
void PreferencesWindow::storeControls(PrefsRecord &prefs) const
{
    for (const Binding &b : Bindings) {
        QWidget *control = findChild<QWidget *>(QLatin1StringView(b.control));
        QString &value = prefs.*b.setting;
        switch (b.kind) {
        case Kind::Popup:
            // Stored as the decimal index, e.g. the third tab as "2".
            value = QString::number(static_cast<QComboBox *>(control)->currentIndex());
            break;
        case Kind::Check:
            value = static_cast<QCheckBox *>(control)->isChecked() ? QStringLiteral("true")
                                                                   : QStringLiteral("false");
            break;
        case Kind::Field:
            // A pasted line break would end the field early in the file.
            value = PrefsFile::storable(static_cast<QLineEdit *>(control)->text());
            break;
        }
    }
}

int PreferencesWindow::currentPane() const
{
    // The stack's index changes only in showPane's done callback, so during a slide this still
    // reports the pane being left.
    return m_pages->currentIndex();
}

void PreferencesWindow::showPane(int pane)
{
    if (pane < 0 || pane >= PaneCount)
        return;
    // The item is checked at once, so the toolbar shows the choice while the old page is still up.
    m_paneActions->actions().at(pane)->setChecked(true);
    // The pane being left stays shown while the window slides.
    Globals::SmoothResize(this, width(), toolbarHeight() + paneHeight(pane), 0, [this, pane] {
        m_pages->setCurrentIndex(pane);
        setWindowTitle(paneTitle(pane));
        Q_EMIT paneShown(pane);
    });
}

void PreferencesWindow::closeEvent(QCloseEvent *event)
{
    // The flag makes applying happen once per window: a second close, or a close after
    // keepForQuit, only accepts.
    if (!m_closed) {
        m_closed = true;
        // The controls go into a copy of the session's settings, which ApplyPreferences receives
        // with the session.
        PrefsRecord edited = m_session.prefs;
        storeControls(edited);
        // The settings stay in force for this run and the quit sequence tries again, but the
        // user is told now, while the disk can still be put right.
        QString error;
        if (!Globals::ApplyPreferences(m_session, edited, &error))
            m_session.prompter().showMessage(QStringLiteral("Your settings could not be saved."), error);
        // Emitted whether or not applying succeeded, so the owner always learns of the close.
        Q_EMIT settingsSaved();
    }
    // Every close is accepted, which lets WA_DeleteOnClose delete the window.
    event->accept();
}

void PreferencesWindow::keepForQuit()
{
    if (m_closed)
        return;
    m_closed = true;
    // Unlike a close, this writes the controls straight into the session's settings, with no
    // apply, no message and no settingsSaved.
    storeControls(m_session.prefs);
}

void PreferencesWindow::keyPressEvent(QKeyEvent *event)
{
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_W)
        close();
    // Ignored in every case, Ctrl+W included, so Qt treats the key as unaccepted.
    event->ignore();
}

} // namespace varnolt
