#include "gui/mail/EmailSettings.h"

#include <QPushButton>

namespace varnolt {

const QString EmailSettings::Heading = QStringLiteral("Your system-wide email settings are incomplete!");
const QString EmailSettings::Message = QStringLiteral(
    "It appears that either your system-wide email has never been setup, or your settings are "
    "incomplete. Regardless of what email client you use, you should be sure to fill-in the "
    "information on the \"Email\" tab of the Internet Preferences pane since many applications "
    "\u2014 this one included \u2014 use this information for network connections.\n\n"
    "Would you like me to open your Internet Preferences now so you can fill-in your email "
    "information?");

EmailSettings::EmailSettings(QWidget *parent)
    : MailSheet(QStringLiteral("EmailSettings"), Heading, Message, QSize(530, 202), parent)
{
    QPushButton *cancel = addButton(QStringLiteral("PushButton2"), QStringLiteral("Cancel"), false);
    QPushButton *ok = addButton(QStringLiteral("PushButton1"), QStringLiteral("OK"), true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace varnolt
