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

namespace varnolt {

namespace {
// The heading is one line of 20 pixels and the message starts 4 below it.
constexpr int HeadingHeight = 20;
constexpr int TextGap = 4;
constexpr int ButtonPadding = 10;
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
        // An alert taller than the screen shows its top.
        move(centred.left(), qMax(centred.top(), free.top()));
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
    layout()->activate();
    // Never wider than its screen, whatever its texts: they wrap to any width.
    const int widest = widestOnScreen();
    if (minimumWidth() > widest)
        setMinimumWidth(widest);
    if (!m_designed) {
        // As wide as its least width or its texts' wish, and exactly as tall as the texts
        // need at that width (adjustSize() would take the height for the narrower wish and
        // leave the difference empty above the buttons).
        const int width = qMin(qMax(minimumWidth(), sizeHint().width()), widest);
        resize(width, layout()->totalHeightForWidth(width));
        centreOnScreen();
        return;
    }
    // The designed size, taller only by what the texts need beyond it at that width. A sheet
    // the user may resize keeps the width it has on screen.
    const int width = qMin(!m_fixed && isVisible() ? this->width() : m_design.width(), widest);
    const int height = qMax(m_design.height(), layout()->totalHeightForWidth(width));
    if (m_fixed)
        setFixedSize(width, height);
    else
        resize(width, height);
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
