/*
 * A range of 0 to 0 makes the bar a busy indicator; stopBar sets 0 to 100 at value 0, an empty bar
 * that no longer moves.
 */
#include "gui/updates/UpdateDialogParts.h"

#include <QProgressBar>

namespace varnolt::UpdateDialogParts {

QProgressBar *movingBar(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("ProgressBar1"));
    bar->setTextVisible(false);
    bar->setRange(0, 0);
    return bar;
}

void stopBar(QProgressBar *bar)
{
    bar->setRange(0, 100);
    bar->setValue(0);
}

} // namespace varnolt::UpdateDialogParts
