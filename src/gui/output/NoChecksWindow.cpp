#include "gui/output/NoChecksWindow.h"

#include "core/platform/Feedback.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace varnolt {

namespace {
constexpr int Width = 413;
constexpr int MinimumHeight = 144;
constexpr int IconSize = 64;
} // namespace

void NoChecksWindow::showCommand(PullListCommand command)
{
    const NothingSelectedTexts texts = nothingSelectedTexts(command);
    setTexts(texts.heading, texts.message);
    show();
    raise();
    activateWindow();
}

NoChecksWindow::NoChecksWindow(const Feedback &feedback, QWidget *parent)
    : QDialog(parent, Qt::Sheet)
    , m_feedback(feedback)
{
    setObjectName(QStringLiteral("NoChecksWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    if (parent)
        setWindowModality(Qt::WindowModal);

    auto *canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setFixedSize(IconSize, IconSize);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    canvas->setPixmap(icon.pixmap(IconSize, IconSize));

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("HeadingText"));
    m_heading->setTextFormat(Qt::PlainText);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);

    // The texts as created; every command sets its own before the alert is seen.
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("MessageText"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    QFont small = m_message->font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() - 1);
    m_message->setFont(small);
    const NothingSelectedTexts texts = nothingSelectedTexts(PullListCommand::Save);
    setTexts(texts.heading, texts.message);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("PushButton1"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(canvas, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(m_heading, 0, 1);
    grid->addWidget(m_message, 1, 1);
    grid->setRowStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    setFixedWidth(Width);
    setMinimumHeight(MinimumHeight);
    setSizeGripEnabled(false);
    m_ok->setFocus();
}

void NoChecksWindow::setTexts(const QString &heading, const QString &message)
{
    m_heading->setText(heading);
    m_message->setText(message);
    adjustSize();
}

QString NoChecksWindow::headingText() const
{
    return m_heading->text();
}

QString NoChecksWindow::messageText() const
{
    return m_message->text();
}

void NoChecksWindow::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+W closes windows elsewhere; on the alert it only beeps, and the key goes on.
    if (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier))
        m_feedback.beep();
    QDialog::keyPressEvent(event);
}

} // namespace varnolt
