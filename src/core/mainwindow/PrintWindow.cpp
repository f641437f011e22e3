/*
 * Creates the hidden data store and arms Timer1 once; its single timeout is relayed as
 * timer1Fired().
 */
#include "core/mainwindow/PrintWindow.h"

#include "core/releases/PublisherTable.h"

namespace varnolt {

PrintWindow::PrintWindow(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("PrintWindow"));
    Timer1.setSingleShot(true);
    Timer1.setInterval(1);
    connect(&Timer1, &QTimer::timeout, this, &PrintWindow::timer1Fired);
    Timer1.start();
}

QString PrintWindow::listBoxText(int group)
{
    // The caption is kept as UTF-16 and converted to a QString on each call.
    return QString::fromUtf16(PublisherTable::forListBox(group).printCaption);
}

} // namespace varnolt
