#include "gui/widgets/AlertSheet.h"

#include "core/platform/Feedback.h"
#include "gui/widgets/IconCanvas.h"
#include "gui/widgets/SystemFont.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace varnolt {

namespace {
// The heading is one line of 20 pixels and the message starts 4 below it.
constexpr int HeadingHeight = 20;
constexpr int TextGap = 4;
constexpr int ButtonPadding = 10;
// Rows of the grid: heading, message, what goes below the message, then a stretch row that
// keeps the buttons at the bottom.
constexpr int FirstBelowRow = 2;
constexpr int LastBelowRow = 9;
constexpr int StretchRow = LastBelowRow + 1;
constexpr int ButtonRow = StretchRow + 1;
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

    m_heading = new QLabel(this);
    m_heading->setObjectName(headingName);
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    m_heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_heading->setMinimumHeight(HeadingHeight);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    m_message = new QLabel(this);
    m_message->setObjectName(messageName);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setFont(SystemFont::sized(m_message->font(), SystemFont::SmallPoints));

    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(Margin, Margin, Margin, Margin);
    m_grid->setHorizontalSpacing(ButtonGap);
    m_grid->setVerticalSpacing(TextGap);
    m_grid->addWidget(canvas, 0, 0, StretchRow, 1, Qt::AlignTop);
    m_grid->addWidget(m_heading, 0, 1);
    m_grid->addWidget(m_message, 1, 1);
    m_grid->setRowStretch(StretchRow, 1);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(ButtonGap);
    m_buttons->addStretch(1);
    m_grid->addLayout(m_buttons, ButtonRow, 0, 1, 2);
    m_grid->setColumnStretch(1, 1);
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
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());
}

void AlertSheet::setDesignSize(QSize size, bool fixed)
{
    if (fixed) {
        setFixedSize(size);
    } else {
        setMinimumSize(IconCanvas::Size, IconCanvas::Size);
        setMaximumSize(32000, 32000);
        // Never so low that the texts and buttons overlap.
        const int needed = layout()->totalHeightForWidth(size.width());
        resize(size.width(), qMax(size.height(), needed));
    }
    setSizeGripEnabled(false);
    m_designed = true;
    centreOnScreen();
}

void AlertSheet::addBelowMessage(QWidget *widget)
{
    Q_ASSERT(FirstBelowRow + m_belowMessage <= LastBelowRow);
    m_grid->addWidget(widget, FirstBelowRow + m_belowMessage++, 1);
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

void AlertSheet::setHeadingText(const QString &heading)
{
    m_heading->setText(heading);
    fitToTexts();
}

void AlertSheet::setMessageText(const QString &message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
    fitToTexts();
}

void AlertSheet::fitToTexts()
{
    // An alert with a designed size keeps it; the others grow and shrink with their texts.
    if (!m_designed)
        adjustSize();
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
