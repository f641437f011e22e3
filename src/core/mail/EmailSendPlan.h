#pragma once

#include "core/mail/SmtpJob.h"

#include <QDateTime>
#include <QString>

namespace varnolt {

struct PrefsRecord;

// What the Send command does with the window's texts and the e-mail settings: the checks, in
// their fixed order, and, when they all pass, the transfer to start.
struct EmailSendPlan
{
    enum class Problem {
        None,
        RecipientInvalid, // EmailAlert with its standing message
        SenderMissing,    // EmailAlert with the Preferences message
        SenderInvalid,    // the same sheet: the sender setting is not one address
        ServerMissing,    // EmailSettings
        ServerInvalid,    // a message: serverProblemHeading(), serverProblem()
        Busy,             // a message is on its way already (Send is disabled meanwhile)
    };

    Problem problem = Problem::None;
    QString recipient; // the To text, which goes into the address history once sent
    SmtpJob job;       // set when problem is None

    // Checks to (blanks already removed, as the window shows it), then the sender address and
    // the server of prefs, stopping at the first that fails; builds the message and the job
    // when all pass. The account and password go into the job only when authentication is
    // ticked and an account name is set. now gives the Date header.
    static EmailSendPlan make(const QString &to, const QString &subject, const QString &body,
                              const PrefsRecord &prefs, const QDateTime &now);

    // The heading and the message for ServerInvalid.
    static QString serverProblemHeading(const QString &setting);
    static QString serverProblem();
};

} // namespace varnolt
