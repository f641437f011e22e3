#pragma once

#include "gui/widgets/AlertSheet.h"

namespace varnolt {

// The sheet that reports a calendar export: "Your iCal export was successful!" and that the
// selections are in the Varnolt calendar. "OK" (the default button) closes it; the user can
// resize it. Its owner (CalendarCommands) keeps at most one.
class iCalExportWindow : public AlertSheet
{
    Q_OBJECT

public:
    static constexpr int Width = 398;
    static constexpr int Height = 136;

    explicit iCalExportWindow(const Feedback &feedback, QWidget *parent = nullptr);

    // Sets InfoText again and shows the sheet in front.
    void showExported();
};

} // namespace varnolt
