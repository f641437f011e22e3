#include "gui/updates/UpdateDialog.h"

#include <QCloseEvent>

namespace varnolt {

UpdateDialog::UpdateDialog(UpdatesCommands &owner)
    : m_owner(owner)
{
}

void UpdateDialog::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        m_closing = true;
        abandon();
    }
    event->accept();
}

void UpdateDialog::reject()
{
    close();
}

} // namespace varnolt
