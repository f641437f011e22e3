#include "gui/widgets/DeleteConfirm.h"

#include "core/platform/Feedback.h"

#include <QCheckBox>
#include <QPushButton>

namespace varnolt {

DeleteConfirm::DeleteConfirm(const Feedback &feedback, QWidget *parent)
    : AlertSheet(feedback, QStringLiteral("StaticText1"), QStringLiteral("StaticText2"), parent)
    , m_feedback(feedback)
{
    setObjectName(QStringLiteral("DeleteConfirm"));
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    connect(ok, &QPushButton::clicked, this, &DeleteConfirm::PushButton1_Action);
    QPushButton *cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("PushButton2"), false);
    connect(cancel, &QPushButton::clicked, this, &DeleteConfirm::PushButton2_Action);

    // The mode, never shown.
    m_favorites = new QCheckBox(QStringLiteral("Favorites?"), this);
    m_favorites->setObjectName(QStringLiteral("CheckBox1"));
    m_favorites->hide();

    setTexts(ArchiveHeading, ArchiveMessage);
    // The user may resize the sheet; the controls keep their places.
    setDesignSize(QSize(417, 144), false);
}

void DeleteConfirm::setFavoritesMode()
{
    m_favorites->setChecked(true);
    setTexts(FavoritesHeading, FavoritesMessage);
}

bool DeleteConfirm::isFavoritesMode() const
{
    return m_favorites->isChecked();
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

} // namespace varnolt
