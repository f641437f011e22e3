/*
 * The up-to-date alert: it is built with the program check's heading and message and a single OK
 * that closes it. showWording() replaces both texts before showing and raising it, so the
 * data-file check can reuse the same window with its own wording.
 */
#include "gui/updates/NoUpdateWindow.h"

#include "gui/updates/UpdatesCommands.h"

#include <QPushButton>

namespace varnolt {

const QString NoUpdateWindow::Heading = QStringLiteral("Your copy of of Varnolt is up to date.");
const QString NoUpdateWindow::Message = QStringLiteral(
    "This copy Varnolt is the most recent version, but be sure to check again at a later date "
    "to ensure you're always using the latest release.");

NoUpdateWindow::NoUpdateWindow(UpdatesCommands &owner)
    : UpdateDialog(owner, QStringLiteral("NoUpdateWindow"), QSize(491, 144), QStringLiteral("StaticText2"),
                   QStringLiteral("MessageText"))
{
    setTexts(Heading, Message);
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

void NoUpdateWindow::showWording(const QString &heading, const QString &message)
{
    setTexts(heading, message);
    showAndRaise(*this);
}

} // namespace varnolt
