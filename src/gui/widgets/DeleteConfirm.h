#pragma once

#include "gui/widgets/AlertSheet.h"

#include <functional>

class QCheckBox;
class QPushButton;

namespace varnolt {

// The sheet that asks before a deletion made from the keyboard, shared by the archive window
// and the favorites manager: the alert pattern with "Cancel" (Escape) and "OK" (Return). It is
// made in archive mode, with the archive texts; the favorites manager switches it to favorites
// mode (setFavoritesMode()) before showing it. Its hidden check box "Favorites?" (CheckBox1) is
// the mode.
//
// OK plays the Delete sound (when sounds are on), closes the sheet and then runs the action
// the caller gave: the caller owns what is deleted. Cancel closes it and does nothing else.
// Ctrl+W only beeps: the sheet closes by its buttons alone. Closed, it is deleted, so the
// next deletion gets a fresh sheet in archive mode.
class DeleteConfirm : public AlertSheet
{
    Q_OBJECT

public:
    using Action = std::function<void()>;

    static inline const QString ArchiveHeading =
        QStringLiteral("You are about to delete a release archive!");
    static inline const QString ArchiveMessage = QStringLiteral(
        "It looks as though you want to delete a list archive. Once deleted, it will be "
        "unrecoverable. Are you sure you want to do this?");
    static inline const QString FavoritesHeading =
        QStringLiteral("You are about to delete a favorites entry!");
    static inline const QString FavoritesMessage = QStringLiteral(
        "It looks as though you want to delete a favorites entry. Once deleted, it will be "
        "unrecoverable. Are you sure you want to do this?");

    // feedback gives the beep and the Delete sound and must outlive the sheet. With a parent
    // the sheet is modal to that window only.
    explicit DeleteConfirm(const Feedback &feedback, QWidget *parent = nullptr);

    // Favorites mode: CheckBox1 on, and the favorites heading and message.
    void setFavoritesMode();
    bool isFavoritesMode() const;

    // What a confirmed OK does, run once after the sheet has closed.
    void setConfirmedAction(Action action) { m_action = std::move(action); }

    void PushButton1_Action(); // OK
    void PushButton2_Action(); // Cancel

private:
    const Feedback &m_feedback;
    Action m_action;
    QCheckBox *m_favorites;
};

} // namespace varnolt
