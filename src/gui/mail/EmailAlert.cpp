/*
 * Builds the alert sheet for a missing or bad address: an AlertSheet with heading and message
 * labels, a single OK button that accepts, and the To message as its starting text. Callers that
 * need the Preferences wording replace the message with setMessageText after construction.
 */
#include "gui/mail/EmailAlert.h"

#include <QPushButton>

namespace varnolt {

const QString EmailAlert::Heading = QStringLiteral("You didn't enter a valid email address!");
const QString EmailAlert::ToMessage = QStringLiteral(
    "I have to have a valid email address to work with before I can send your message. Please "
    "go back and enter a valid email address into \"To:\" field.");
const QString EmailAlert::PreferencesMessage = QStringLiteral(
    "I have to have a valid email address to work with before I can send your message. Please "
    "go back and enter a valid email address in the Preferences.");

EmailAlert::EmailAlert(QWidget *parent)
    : AlertSheet(QStringLiteral("HeadingText"), QStringLiteral("MessageText"), parent)
{
    setObjectName(QStringLiteral("EmailAlert"));
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The To message is the default; PushButton1_Action swaps in PreferencesMessage for sender
    // problems.
    setTexts(Heading, ToMessage);
    // The user may make the sheet larger; the controls keep their places.
    setDesignSize(QSize(413, 136), false);
}

} // namespace varnolt
