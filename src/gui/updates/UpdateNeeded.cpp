#include "gui/updates/UpdateNeeded.h"

#include "core/updates/VersionCheck.h"
#include "gui/updates/UpdateDialogParts.h"
#include "gui/updates/UpdatesCommands.h"

#include <QLabel>
#include <QPushButton>

namespace varnolt {

UpdateNeeded::UpdateNeeded(UpdatesCommands &owner)
    : UpdateDialog(owner)
{
    using namespace UpdateDialogParts;
    setUpDialog(*this, QStringLiteral("UpdateNeeded"), 491, 144);
    heading(this, QStringLiteral("StaticText1"), QStringLiteral("A new version of Varnolt is available."),
            {96, 20, 375, 20});
    m_message = smallText(this, QStringLiteral("MessageText"), VersionCheck::newVersionMessage(QStringLiteral("x.x")),
                          {96, 44, 375, 40});
    QPushButton *download = button(this, QStringLiteral("PushButton1"), QStringLiteral("Download"), {375, 104, 96, 20});
    download->setDefault(true);
    // Cancel_Open: 12 pixels left of Download, on the same line.
    QPushButton *cancel = button(this, QStringLiteral("Cancel"), QStringLiteral("Cancel"), {0, 104, 72, 20});
    cancel->move(download->x() - cancel->width() - 12, 104);
    connect(download, &QPushButton::clicked, this, &UpdateNeeded::PushButton1_Action);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    owner.closeUpdateCheckWindow();
}

void UpdateNeeded::setMessage(const QString &text)
{
    m_message->setText(text);
}

void UpdateNeeded::PushButton1_Action()
{
    UpdatesCommands &owner = m_owner;
    owner.context().openUrl(owner.context().urls.diskImage());
    close();
    owner.closeUpdateCheckWindow();
}

} // namespace varnolt
