/*
 * Names the alert, makes it movable-modal and applies its designed size, for each update alert
 * built on AlertSheet.
 */
#include "gui/updates/UpdateDialog.h"

namespace varnolt {

UpdateDialog::UpdateDialog(UpdatesCommands &owner, const QString &objectName, QSize size,
                           const QString &headingName, const QString &messageName)
    : UpdateWindow<AlertSheet>(owner, headingName, messageName)
{
    setObjectName(objectName);
    makeMovableModal();
    setDesignSize(size, true);
}

} // namespace varnolt
