/*
 * Builds the sheet for an unusable calendar file on AlertSheet: an Open Folder default button, a
 * Cancel button, and a fixed design size. showReason fills in the message and brings the sheet to
 * the front each time it is shown. The owner acts on openFolderRequested.
 */
#include "gui/calendar/NoiCalWindow.h"

#include "core/calendar/CalendarTexts.h"

#include <QPushButton>

namespace varnolt {

NoiCalWindow::NoiCalWindow(const Feedback &feedback, QWidget *parent)
    : AlertSheet(feedback, QStringLiteral("StaticText1"), QStringLiteral("StaticText2"), parent)
{
    setObjectName(QStringLiteral("NoiCalWindow"));
    QPushButton *open =
        addButton(CalendarTexts::OpenFolderButton, QStringLiteral("PushButton1"), true);
    QPushButton *cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("PushButton2"), false);
    connect(open, &QPushButton::clicked, this, [this] {
        // accept() comes first, so the sheet is already closed when the folder request is emitted.
        accept();
        Q_EMIT openFolderRequested();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setTexts(CalendarTexts::UnusableHeading, QString());
    setDesignSize(QSize(Width, Height), true);
}

void NoiCalWindow::showReason(const QString &calendarPath, const QString &reason)
{
    setTexts(CalendarTexts::UnusableHeading, CalendarTexts::unusableMessage(calendarPath, reason));
    showInFront();
}

} // namespace varnolt
