#include "gui/output/NoChecksWindow.h"

#include "core/app/Session.h"

#include <QApplication>
#include <QCloseEvent>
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

NoChecksWindow *NoChecksWindow::find()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *alert = qobject_cast<NoChecksWindow *>(w);
        if (alert && !alert->m_closed)
            return alert;
    }
    return nullptr;
}

NoChecksWindow *NoChecksWindow::showFor(Session &session, PullListCommand command,
                                        QWidget *parent)
{
    NoChecksWindow *alert = find();
    if (!alert)
        alert = new NoChecksWindow(session, parent);
    const NothingSelectedTexts texts = nothingSelectedTexts(command);
    alert->setTexts(texts.heading, texts.message);
    alert->show();
    alert->raise();
    alert->activateWindow();
    return alert;
}

NoChecksWindow::NoChecksWindow(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Sheet)
    , m_session(session)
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
    setTexts(QStringLiteral("Sorry, but there's nothing for me to save!"),
             QStringLiteral("Would that I could \u2014 but you haven't selected anything for me "
                            "to save. Check the items you're interested in and try again."));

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

void NoChecksWindow::done(int result)
{
    m_closed = true;
    QDialog::done(result);
}

void NoChecksWindow::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+W closes windows elsewhere; on the alert it only beeps, and the key goes on.
    if (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier))
        m_session.beep();
    QDialog::keyPressEvent(event);
}

void NoChecksWindow::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted())
        m_closed = true;
}

} // namespace varnolt
