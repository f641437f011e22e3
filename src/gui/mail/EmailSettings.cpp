/*
 * Builds the incomplete-settings sheet: an AlertSheet with OK, which accepts, and Cancel, which
 * rejects. The sheet only closes itself; EmailWindow connects accepted to closing the e-mail
 * window and emitting emailSettingsRequested.
 */
#include "gui/mail/EmailSettings.h"

#include <QPushButton>

namespace varnolt {

const QString EmailSettings::Heading = QStringLiteral("Your system-wide email settings are incomplete!");
// OK opens this program's own Preferences on its Email pane, so the message names that pane
// and the field that is missing there.
const QString EmailSettings::Message = QStringLiteral(
    "It appears that your email settings have never been set up, or they are incomplete: no "
    "SMTP server is set. Be sure to fill in the \"SMTP server:\" field, and the account "
    "details your mail provider requires, on the \"Email\" pane of this program's "
    "Preferences \u2014 I use this information to send your pull list.\n\n"
    "Would you like me to open the \"Email\" pane of the Preferences now so you can fill-in "
    "your email information?");

EmailSettings::EmailSettings(QWidget *parent)
    : AlertSheet(QStringLiteral("HeadingText"), QStringLiteral("MessageText"), parent)
{
    setObjectName(QStringLiteral("EmailSettings"));
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    QPushButton *cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("PushButton2"), false);
    // Reject never emits accepted, so Cancel leaves the e-mail window open with its fields as they
    // were.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setTexts(Heading, Message);
    // Same sizing mode as EmailAlert, at a larger 530 by 202 design size so the two-paragraph
    // message fits.
    setDesignSize(QSize(530, 202), false);
}

} // namespace varnolt
