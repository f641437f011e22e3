#pragma once

#include "core/platform/IsolatedText.h"

#include <QFileInfo>
#include <QString>

namespace varnolt::CalendarTexts {

// The success sheet (iCalExportWindow).
inline const QString ExportedHeading = QStringLiteral("Your iCal export was successful!");
inline const QString ExportedMessage =
    QStringLiteral("Your new comic selections have been added to your Varnolt calendar!");

// The sheet shown when the calendar file cannot be used (NoiCalWindow).
inline const QString UnusableHeading = QStringLiteral("Your Varnolt calendar file can't be used!");
inline const QString OpenFolderButton = QStringLiteral("Open Folder");
// reason: CalendarStore's sentence about what is wrong with the file (may be empty).
inline QString unusableMessage(const QString &calendarPath, const QString &reason)
{
    // The file by its name: "Open Folder" shows where it is.
    QString text = QStringLiteral("In order for me to add your selections, I must be able to read "
                                  "and write your calendar file %1. ")
                       .arg(quoted(QFileInfo(calendarPath).fileName()));
    if (!reason.isEmpty())
        text += reason + u' ';
    return text + QStringLiteral("Click the \u201COpen Folder\u201D button below to see the folder "
                                 "that holds it.");
}

// The message box after a failed write; detail: the writer's sentence.
inline const QString WriteFailedHeading =
    QStringLiteral("Your selections could not be added to your Varnolt calendar.");
inline QString writeFailedMessage(const QString &detail)
{
    return QStringLiteral("%1 The calendar file was not changed.").arg(detail);
}

} // namespace varnolt::CalendarTexts
