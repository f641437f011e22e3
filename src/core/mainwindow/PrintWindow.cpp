#include "core/mainwindow/PrintWindow.h"

#include "core/mainwindow/PublisherTable.h"

#include <algorithm>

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

void PrintWindow::sort(QStringList &list)
{
    std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

QString PrintWindow::listBoxText(int group)
{
    return QString::fromUtf16(PublisherTable::forListBox(group).printCaption);
}

} // namespace varnolt
