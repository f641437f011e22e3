#include "gui/output/OutputCommands.h"

#include "core/app/Session.h"
#include "core/output/PullListPreparation.h"
#include "core/output/SavePullList.h"
#include "gui/output/NoChecksWindow.h"
#include "gui/output/PullListPrinter.h"
#include "gui/output/QtPrintDialogs.h"

#include <QPrinter>

namespace varnolt {

void SaveCommand(Session &session, QWidget *parent)
{
    if (savePullList(session) == SaveOutcome::NothingSelected)
        NoChecksWindow::showFor(session, PullListCommand::Save, parent);
}

void PrintCommand(Session &session, QWidget *parent, PrintDialogs &dialogs)
{
    const PullListPreparation prep = preparePullList(session, PullListCommand::Print);
    if (prep.nothingSelected) {
        NoChecksWindow::showFor(session, PullListCommand::Print, parent);
        return;
    }
    // A new printer for every print: nothing of an earlier page setup carries over.
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs.pageSetup(printer, parent))
        return;
    if (!dialogs.print(printer, parent))
        return;
    QString error;
    if (PullListPrinter::print(session.printWindow.OutputField, printer, &error) == 0)
        session.prompter().showMessage(error);
}

void PrintCommand(Session &session, QWidget *parent)
{
    QtPrintDialogs dialogs;
    PrintCommand(session, parent, dialogs);
}

PullListEmail EmailCommand(Session &session, QWidget *parent)
{
    PullListEmail email = prepareEmail(session);
    if (email.nothingSelected)
        NoChecksWindow::showFor(session, PullListCommand::Email, parent);
    return email;
}

} // namespace varnolt
