/*
 * Shows the standard page-setup and print dialogs, each modal, on one shared printer so the print
 * dialog starts from the page setup's choices. Each returns true only when accepted.
 */
#include "gui/output/QtPrintDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace varnolt {

bool QtPrintDialogs::pageSetup(QPrinter &printer, QWidget *parent)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::print(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Pull List"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace varnolt
