#include "gui/calendar/iCalExportWindow.h"

#include "core/calendar/CalendarTexts.h"

#include <QPushButton>

namespace varnolt {

iCalExportWindow::iCalExportWindow(const Feedback &feedback, QWidget *parent)
    : AlertSheet(feedback, QStringLiteral("StaticText1"), QStringLiteral("InfoText"), parent)
{
    setObjectName(QStringLiteral("iCalExportWindow"));
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setSizeGripEnabled(true);
    setTexts(CalendarTexts::ExportedHeading,
             QStringLiteral("Your new comic selections have been added to your Varnolt calendar!"));
}

void iCalExportWindow::showExported(const QString &calendarPath)
{
    setTexts(CalendarTexts::ExportedHeading, CalendarTexts::exportedMessage(calendarPath));
    // The sheet's own width, and as tall as the message needs.
    resize(qMax(width(), Width), qMax(heightForWidth(qMax(width(), Width)), Height));
    showInFront();
}

} // namespace varnolt
