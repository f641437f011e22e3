/*
 * A one-button alert sheet carrying the fixed Heading and Message texts. showAlert makes it, opens
 * it without blocking and brings it forward, and its single button accepts it.
 */
#include "gui/prefs/PrefsAlert.h"

#include <QPushButton>

namespace varnolt {

const QString PrefsAlert::Heading = QStringLiteral("Cripes! Your Preferences have been eaten!");

const QString PrefsAlert::Message = QStringLiteral(
    "But they were eaten on purpose, at least!\n\n"
    "But yes, I did some totally new retooling of the preferences setup, and as a result, your "
    "old preferences are useless. This being the case, you'll have to open up the Preferences "
    "and set things to right again.\n\n"
    "The good news is that all your other stuff is still 110% functional \u2014 you haven't lost "
    "any Favorites or Exlusions, or anything like that. This is JUST the application "
    "preferences we're talking about.\n\n"
    "Yes, it's a pain in the butt, and I'm sorry for that. Just trust me that this change was "
    "made in the best interests of Varnolt.\n\n"
    "We're still friends and all that, right?\n\n"
    "Right?");

PrefsAlert *PrefsAlert::showAlert(QWidget *parent)
{
    auto *alert = new PrefsAlert(parent);
    // open returns at once, unlike exec, so start-up carries on while the alert is up.
    alert->open();
    alert->raise();
    alert->activateWindow();
    return alert;
}

PrefsAlert::PrefsAlert(QWidget *parent)
    : AlertSheet(QStringLiteral("StaticText1"), QStringLiteral("MessageText1"), parent)
{
    setObjectName(QStringLiteral("PrefsAlert"));
    makeMovableModal();
    QPushButton *button = addButton(QStringLiteral("Still Friends"), QStringLiteral("PushButton1"), true, 109);
    // The button is the sheet's only control; clicking it accepts the dialog.
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    setTexts(Heading, Message);
    setDesignSize(QSize(438, 348), true);
}

} // namespace varnolt
