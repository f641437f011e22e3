/*
 * Builds the export-success sheet on AlertSheet with one default OK button that accepts it.
 * showExported resets the texts and brings the sheet to the front, so one sheet can serve repeated
 * exports.
 */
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
    setTexts(CalendarTexts::ExportedHeading, CalendarTexts::ExportedMessage);
    // The user may resize the sheet; the controls keep their places.
    setDesignSize(QSize(Width, Height), false);
}

void iCalExportWindow::showExported()
{
    // Set again so a reused sheet always shows these words.
    setTexts(CalendarTexts::ExportedHeading, CalendarTexts::ExportedMessage);
    showInFront();
}

} // namespace varnolt
