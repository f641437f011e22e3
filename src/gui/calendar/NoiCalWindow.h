#pragma once

#include "gui/widgets/AlertSheet.h"

namespace varnolt {

// The sheet shown when the calendar file cannot be used: the heading, why, and the buttons
// "Open Folder" (the default: closes the sheet, then asks for the folder that holds the
// file) and "Cancel" 12 pixels to its left (closes it, as Escape does). Fixed width; its
// owner (CalendarCommands) keeps at most one.
class NoiCalWindow : public AlertSheet
{
    Q_OBJECT

public:
    static constexpr int Width = 481;
    static constexpr int Height = 160;

    explicit NoiCalWindow(const Feedback &feedback, QWidget *parent = nullptr);

    // Names the file and says what is wrong with it (the store's sentence); shows the sheet
    // in front.
    void showReason(const QString &calendarPath, const QString &reason);

Q_SIGNALS:
    // "Open Folder" was pressed; the sheet is closed already.
    void openFolderRequested();
};

} // namespace varnolt
