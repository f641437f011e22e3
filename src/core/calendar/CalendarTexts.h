#pragma once

#include <QString>

namespace varnolt::CalendarTexts {

// The success sheet (iCalExportWindow).
inline const QString ExportedHeading = QStringLiteral("Your calendar export was successful!");
// Names the calendar file, so the user can point a desktop calendar at it.
inline QString exportedMessage(const QString &calendarPath)
{
    return QStringLiteral("Your new comic selections have been added to your Varnolt calendar file:\n%1")
        .arg(calendarPath);
}

// The sheet shown when the calendar file cannot be used (NoiCalWindow).
inline const QString UnusableHeading = QStringLiteral("Your Varnolt calendar file can't be used!");
inline const QString OpenFolderButton = QStringLiteral("Open Folder");
// reason: CalendarStore's sentence about what is wrong with the file (may be empty).
inline QString unusableMessage(const QString &calendarPath, const QString &reason)
{
    QString text = QStringLiteral("In order for me to add your selections to your calendar, I must "
                                  "be able to read and write your Varnolt calendar file:\n%1\n")
                       .arg(calendarPath);
    if (!reason.isEmpty())
        text += reason + u' ';
    return text + QStringLiteral("Click the \u201COpen Folder\u201D button below to see the folder "
                                 "that holds it. Once the file can be used, I will be able to "
                                 "export your selections for you.");
}

// The message box after a failed write; detail: the writer's sentence.
inline const QString WriteFailedHeading =
    QStringLiteral("Your selections could not be added to your Varnolt calendar.");
inline QString writeFailedMessage(const QString &detail)
{
    return QStringLiteral("%1 The calendar file was not changed.").arg(detail);
}

} // namespace varnolt::CalendarTexts
