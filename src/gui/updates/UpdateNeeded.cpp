/*
 * An alert with Download and Cancel whose message holds a placeholder until setMessage() puts in
 * the published version's text. Building it asks the owner to close the version-check window.
 * Download opens the disk-image address from the context, then closes this alert and the check
 * window.
 */
#include "gui/updates/UpdateNeeded.h"

#include "core/updates/VersionCheck.h"
#include "gui/updates/UpdatesCommands.h"

#include <QPushButton>

namespace varnolt {

UpdateNeeded::UpdateNeeded(UpdatesCommands &owner)
    : UpdateDialog(owner, QStringLiteral("UpdateNeeded"), QSize(491, 144), QStringLiteral("StaticText1"),
                   QStringLiteral("MessageText"))
{
    setTexts(QStringLiteral("A new version of Varnolt is available."),
             VersionCheck::newVersionMessage(QStringLiteral("x.x")));
    QPushButton *download = addButton(QStringLiteral("Download"), QStringLiteral("PushButton1"), true, 96);
    // Cancel stands 12 pixels left of Download, on the same line.
    QPushButton *cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), false);
    connect(download, &QPushButton::clicked, this, &UpdateNeeded::PushButton1_Action);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    owner.closeUpdateCheckWindow();
}

void UpdateNeeded::setMessage(const QString &text)
{
    setMessageText(text);
}

void UpdateNeeded::PushButton1_Action()
{
    UpdatesCommands &owner = m_owner;
    owner.context().openUrl(owner.context().urls.diskImage());
    close();
    // Reached through the local reference, since this alert may be gone after close().
    owner.closeUpdateCheckWindow();
}

} // namespace varnolt
