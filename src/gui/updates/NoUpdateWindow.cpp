#include "gui/updates/NoUpdateWindow.h"

#include "gui/updates/UpdateDialogParts.h"
#include "gui/updates/UpdatesCommands.h"

#include <QLabel>
#include <QPushButton>

namespace varnolt {

const QString NoUpdateWindow::Heading = QStringLiteral("Your copy of of Varnolt is up to date.");
const QString NoUpdateWindow::Message = QStringLiteral(
    "This copy Varnolt is the most recent version, but be sure to check again at a later date "
    "to ensure you're always using the latest release.");

NoUpdateWindow::NoUpdateWindow(UpdatesCommands &owner)
    : UpdateDialog(owner)
{
    using namespace UpdateDialogParts;
    setUpDialog(*this, QStringLiteral("NoUpdateWindow"), 491, 144);
    m_heading = heading(this, QStringLiteral("StaticText2"), Heading, {96, 20, 375, 20});
    m_message = smallText(this, QStringLiteral("MessageText"), Message, {96, 44, 375, 40});
    QPushButton *ok = button(this, QStringLiteral("PushButton1"), QStringLiteral("OK"), {399, 104, 72, 20});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

void NoUpdateWindow::showWording(const QString &heading, const QString &message)
{
    m_heading->setText(heading);
    m_message->setText(message);
    showAndRaise(*this);
}

} // namespace varnolt
