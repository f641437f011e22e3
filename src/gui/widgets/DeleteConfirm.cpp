#include "gui/widgets/DeleteConfirm.h"

#include "core/platform/Feedback.h"
#include "gui/widgets/IconCanvas.h"
#include "gui/widgets/SystemFont.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace varnolt {

DeleteConfirm::DeleteConfirm(const Feedback &feedback, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_feedback(feedback)
{
    setObjectName(QStringLiteral("DeleteConfirm"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (parent)
        setWindowModality(Qt::WindowModal);
    setWindowTitle(QString());
    resize(417, 144);
    setMinimumSize(64, 64);
    setSizeGripEnabled(false);

    // Created in the sheet's own order; the controls keep their places when it is resized.
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("PushButton1"));
    m_ok->setGeometry(325, 104, 72, 24);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &DeleteConfirm::PushButton1_Action);

    m_heading = new QLabel(ArchiveHeading, this);
    m_heading->setObjectName(QStringLiteral("StaticText1"));
    m_heading->setTextFormat(Qt::PlainText);
    QFont bold = SystemFont::sized(m_heading->font(), SystemFont::NormalPoints);
    bold.setBold(true);
    m_heading->setFont(bold);
    m_heading->setGeometry(96, 20, 301, 20);

    m_message = new QLabel(ArchiveMessage, this);
    m_message->setObjectName(QStringLiteral("StaticText2"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setFont(SystemFont::sized(m_message->font(), SystemFont::SmallPoints));
    m_message->setGeometry(96, 42, 301, 56);

    auto *icon = new IconCanvas(this);
    icon->move(20, 20);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("PushButton2"));
    m_cancel->setGeometry(241, 104, 72, 24);
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &DeleteConfirm::PushButton2_Action);

    m_favorites = new QCheckBox(QStringLiteral("Favorites?"), this);
    m_favorites->setObjectName(QStringLiteral("CheckBox1"));
    m_favorites->setGeometry(20, 98, 80, 20);
    m_favorites->hide();

    m_ok->setFocus();
}

void DeleteConfirm::setFavoritesMode()
{
    m_favorites->setChecked(true);
    m_heading->setText(FavoritesHeading);
    m_message->setText(FavoritesMessage);
}

bool DeleteConfirm::isFavoritesMode() const
{
    return m_favorites->isChecked();
}

QString DeleteConfirm::headingText() const
{
    return m_heading->text();
}

QString DeleteConfirm::messageText() const
{
    return m_message->text();
}

void DeleteConfirm::PushButton1_Action()
{
    m_feedback.play(Sound::Delete);
    // Closed first, so that a message the action shows stands over the caller's window and
    // the caller may ask for a new sheet; the object itself lives until the event loop turns.
    const Action action = std::exchange(m_action, {});
    accept();
    if (action)
        action();
}

void DeleteConfirm::PushButton2_Action()
{
    m_action = {};
    reject();
}

void DeleteConfirm::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+W closes other windows; this sheet only beeps, and the key goes on unhandled.
    if (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier))
        m_feedback.beep();
    QDialog::keyPressEvent(event);
}

} // namespace varnolt
