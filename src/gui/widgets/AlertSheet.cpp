#include "gui/widgets/AlertSheet.h"

#include "core/platform/Feedback.h"
#include "gui/widgets/IconCanvas.h"
#include "gui/widgets/SystemFont.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace varnolt {

namespace {
constexpr int Margin = 20;
constexpr int ButtonGap = 12;
} // namespace

AlertSheet::AlertSheet(const Feedback &feedback, const QString &headingName,
                       const QString &messageName, QWidget *parent)
    : QDialog(parent, Qt::Sheet)
    , m_feedback(feedback)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    if (parent)
        setWindowModality(Qt::WindowModal);

    auto *canvas = new IconCanvas(this);

    m_heading = new QLabel(this);
    m_heading->setObjectName(headingName);
    m_heading->setTextFormat(Qt::PlainText);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    m_message = new QLabel(this);
    m_message->setObjectName(messageName);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setFont(SystemFont::sized(m_message->font(), SystemFont::SmallPoints));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(Margin, Margin, Margin, Margin);
    grid->setHorizontalSpacing(ButtonGap);
    grid->setVerticalSpacing(4);
    grid->addWidget(canvas, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_heading, 0, 1);
    grid->addWidget(m_message, 1, 1);
    grid->setRowStretch(2, 1);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(ButtonGap);
    m_buttons->addStretch(1);
    grid->addLayout(m_buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
}

QPushButton *AlertSheet::addButton(const QString &text, const QString &objectName, bool isDefault)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setMinimumWidth(72);
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    // Left of the buttons added before, right of the stretch.
    m_buttons->insertWidget(1, button);
    if (isDefault)
        button->setFocus();
    return button;
}

void AlertSheet::setTexts(const QString &heading, const QString &message)
{
    m_heading->setText(heading);
    m_message->setText(message);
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
    if (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier))
        m_feedback.beep();
    QDialog::keyPressEvent(event);
}

} // namespace varnolt
