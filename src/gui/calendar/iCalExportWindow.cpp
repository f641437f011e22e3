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
    setTexts(CalendarTexts::ExportedHeading,
             QStringLiteral("Your new comic selections have been added to your Varnolt calendar!"));
    // The user may resize the sheet; the controls keep their places.
    setDesignSize(QSize(Width, Height), false);
}

void iCalExportWindow::showExported(const QString &calendarPath)
{
    setTexts(CalendarTexts::ExportedHeading, CalendarTexts::exportedMessage(calendarPath));
    showInFront();
}

} // namespace varnolt
