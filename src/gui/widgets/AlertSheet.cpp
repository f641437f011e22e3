#include "gui/widgets/AlertSheet.h"

#include "core/platform/Feedback.h"
#include "gui/widgets/AlertText.h"
#include "gui/widgets/IconCanvas.h"
#include "gui/widgets/SystemFont.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace varnolt {

namespace {
// The heading is one line of 20 pixels and the message starts 4 below it.
constexpr int HeadingHeight = 20;
constexpr int TextGap = 4;
constexpr int ButtonPadding = 10;
// A text cut short keeps at least this many lines, so that its scroll bar has room.
constexpr int FewestLinesCut = 3;
} // namespace

AlertSheet::AlertSheet(const Feedback &feedback, const QString &headingName,
                       const QString &messageName, QWidget *parent)
    : AlertSheet(headingName, messageName, parent)
{
    m_feedback = &feedback;
}

AlertSheet::AlertSheet(const QString &headingName, const QString &messageName, QWidget *parent)
    : QDialog(parent, Qt::Sheet)
    , m_feedback(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    if (parent)
        setWindowModality(Qt::WindowModal);

    auto *canvas = new IconCanvas(this);

    m_heading = new AlertText(this);
    m_heading->setObjectName(headingName);
    m_heading->setMinimumHeight(HeadingHeight);
    // A heading may name a file (the Replace question's), which the user may want to copy.
    m_heading->setSelectable(Qt::TextSelectableByMouse);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    m_message = new AlertText(this);
    m_message->setObjectName(messageName);
    m_message->setSelectable(Qt::TextSelectableByMouse);
    m_message->setFont(SystemFont::sized(m_message->font(), SystemFont::SmallPoints));

    // The icon and the text column side by side, 12 apart; below them, at least 12 lower, the
    // buttons. Room the texts do not need stays below the texts, so the buttons keep to the
    // bottom and nothing else moves.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(Margin, Margin, Margin, Margin);
    outer->setSpacing(ButtonGap);
    auto *top = new QHBoxLayout;
    top->setSpacing(ButtonGap);
    top->addWidget(canvas, 0, Qt::AlignTop);
    m_texts = new QVBoxLayout;
    m_texts->setSpacing(TextGap);
    m_texts->addWidget(m_heading);
    m_texts->addWidget(m_message);
    m_texts->addStretch(1);
    top->addLayout(m_texts, 1);
    outer->addLayout(top, 1);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(ButtonGap);
    m_buttons->addStretch(1);
    outer->addLayout(m_buttons);
}

QPushButton *AlertSheet::addButton(const QString &text, const QString &objectName, bool isDefault,
                                   int minimumWidth)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // The designed width, unless the caption needs more.
    const int captionWidth = button->fontMetrics().horizontalAdvance(text) + 2 * ButtonPadding;
    button->setFixedSize(qMax(minimumWidth, captionWidth), ButtonHeight);
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    // Left of the buttons added before, right of the stretch.
    m_buttons->insertWidget(m_firstButton, button);
    if (isDefault)
        button->setFocus();
    return button;
}

void AlertSheet::makeMovableModal()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    m_movable = true;
    centreOnScreen();
}

void AlertSheet::centreOnScreen()
{
    if (!m_movable || parentWidget())
        return;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), free);
        // Its frame, whose size the window manager tells only once it is shown, gets the room
        // that tallestOnScreen leaves: a tall alert stands at the top.
        const int lowest = free.bottom() + 1 - height() - 2 * Margin;
        move(centred.left(), qMax(qMin(centred.top(), lowest), free.top()));
    }
}

QScreen *AlertSheet::screenShownOn() const
{
    if (isVisible())
        return screen();
    // A sheet stands over its window; one without is centred on the main screen.
    return parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
}

int AlertSheet::widestOnScreen() const
{
    const QScreen *screen = screenShownOn();
    if (!screen)
        return QWIDGETSIZE_MAX;
    // Room for the window's frame, and a little more, on either side.
    return qMax(screen->availableGeometry().width() - 2 * Margin, IconCanvas::Size);
}

int AlertSheet::tallestOnScreen() const
{
    const QScreen *screen = screenShownOn();
    if (!screen)
        return QWIDGETSIZE_MAX;
    // Room for the window's title and frame, and a little more, as for the width.
    return qMax(screen->availableGeometry().height() - 2 * Margin, IconCanvas::Size);
}

void AlertSheet::setDesignSize(QSize size, bool fixed)
{
    m_design = size;
    m_fixed = fixed;
    if (!fixed) {
        setMinimumSize(IconCanvas::Size, IconCanvas::Size);
        setMaximumSize(32000, 32000);
    }
    setSizeGripEnabled(false);
    m_designed = true;
    fitToTexts();
    centreOnScreen();
}

void AlertSheet::addBelowMessage(QWidget *widget)
{
    // Above the stretch that takes the room the texts leave.
    m_texts->insertWidget(m_texts->count() - 1, widget);
    // Tab follows the reading order: it comes after what stands above it, not after the
    // buttons, which were made before it.
    setTabOrder(m_texts->itemAt(m_texts->count() - 3)->widget(), widget);
    fitToTexts();
}

void AlertSheet::addBesideButtons(QWidget *widget)
{
    // Under the text column: past the icon and the gap beside it (a box layout puts no
    // spacing after a spacer).
    m_buttons->insertSpacing(0, IconCanvas::Size + ButtonGap);
    m_buttons->insertWidget(1, widget);
    m_firstButton += 2;
}

void AlertSheet::setTexts(const QString &heading, const QString &message)
{
    m_heading->setText(heading);
    setMessageText(message);
}

void AlertSheet::setMessageText(const QString &message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
    fitToTexts();
}

void AlertSheet::fitToTexts()
{
    // Every text whole, to measure; cut short below only what the screen has no room for.
    for (AlertText *text : columnTexts())
        text->setMostHeight(QWIDGETSIZE_MAX);
    layout()->activate();
    // Never wider than its screen, whatever its texts: they wrap to any width.
    const int widest = widestOnScreen();
    if (minimumWidth() > widest)
        setMinimumWidth(widest);
    int width = 0;
    int height = 0;
    if (!m_designed) {
        // As wide as its least width or its texts' wish, and exactly as tall as the texts
        // need at that width (adjustSize() would take the height for the narrower wish and
        // leave the difference empty above the buttons).
        width = qMin(qMax(minimumWidth(), sizeHint().width()), widest);
        height = layout()->totalHeightForWidth(width);
    } else {
        // The designed size, taller only by what the texts need beyond it at that width. A
        // sheet the user may resize keeps the width it has on screen.
        width = qMin(!m_fixed && isVisible() ? this->width() : m_design.width(), widest);
        height = qMax(m_design.height(), layout()->totalHeightForWidth(width));
    }
    // Never taller than its screen either: the texts give up what it cannot hold.
    const int tallest = tallestOnScreen();
    if (height > tallest) {
        cutTextsShort(width, layout()->totalHeightForWidth(width) - tallest);
        height = qMax(tallest, layout()->totalHeightForWidth(width));
    }
    if (!m_designed) {
        resize(width, height);
        centreOnScreen();
    } else if (m_fixed) {
        setFixedSize(width, height);
    } else {
        resize(width, height);
    }
}

QList<AlertText *> AlertSheet::columnTexts() const
{
    QList<AlertText *> texts;
    for (int i = 0; i < m_texts->count(); ++i)
        if (auto *text = qobject_cast<AlertText *>(m_texts->itemAt(i)->widget()))
            if (text->isVisibleTo(this))
                texts << text;
    return texts;
}

void AlertSheet::cutTextsShort(int width, int overflow)
{
    if (overflow <= 0)
        return;
    // The text column: right of the icon and the gap beside it.
    const int column = width - 2 * Margin - IconCanvas::Size - ButtonGap;
    struct Need
    {
        AlertText *text;
        int height;
    };
    QList<Need> needs;
    int room = -overflow;
    for (AlertText *text : columnTexts()) {
        needs.append({text, text->heightForWidth(column)});
        room += needs.last().height;
    }
    std::sort(needs.begin(), needs.end(), [](const Need &a, const Need &b) { return a.height < b.height; });
    for (qsizetype i = 0; i < needs.size(); ++i) {
        const Need &need = needs[i];
        const int share = room / int(needs.size() - i);
        if (need.height <= share) {
            room -= need.height;
            continue;
        }
        const int fewest = qMin(need.height, FewestLinesCut * need.text->fontMetrics().lineSpacing());
        const int height = qMax(share, fewest);
        need.text->setMostHeight(height);
        room -= height;
    }
    layout()->activate();
}

QString AlertSheet::headingText() const
{
    return m_heading->text();
}

QString AlertSheet::messageText() const
{
    return m_message->text();
}

void AlertSheet::showInFront()
{
    show();
    raise();
    activateWindow();
}

void AlertSheet::keyPressEvent(QKeyEvent *event)
{
    if (m_feedback && event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier))
        m_feedback->beep();
    QDialog::keyPressEvent(event);
}

} // namespace varnolt
