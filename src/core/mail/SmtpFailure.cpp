/*
 * Turns an SmtpFailure into the two texts an alert shows. heading() picks one sentence for each
 * kind and names the server in it. message() builds paragraphs from the advice for the kind, then
 * the server's reply or the transport's detail, then a closing line, and joins them with blank
 * lines. A long reply goes through shownReply() first, which keeps only its first lines and marks
 * the cut.
 */
#include "core/mail/SmtpFailure.h"

#include "core/platform/IsolatedText.h"
#include "core/platform/TextCut.h"

#include <QStringList>

namespace varnolt {

namespace {

// A server may answer with pages of text; an alert shows the start of it, the rest only makes
// it taller than any screen.
constexpr qsizetype MaxShownReplyCharacters = 2000;
constexpr int MaxShownReplyLines = 20;

// The reply as the alert shows it: its start, with a mark where it was cut.
QString shownReply(const QString &reply)
{
    // The reply is cut twice: first to a number of characters, then below to a number of lines, so
    // whichever limit is reached first decides.
    QString start = leftCharacters(reply, MaxShownReplyCharacters);
    qsizetype lineEnd = -1;
    // Each pass moves lineEnd to the next newline; when none is left it becomes the text's end and
    // the loop stops. For a 25-line reply, after 20 passes lineEnd sits on the 20th newline, so
    // the first 20 lines are kept without that newline.
    for (int line = 0; line < MaxShownReplyLines && lineEnd < start.size(); ++line) {
        lineEnd = start.indexOf(u'\n', lineEnd + 1);
        if (lineEnd < 0)
            lineEnd = start.size();
    }
    start.truncate(lineEnd);
    // Nothing was cut only when the kept start is as long as the whole reply; then the reply is
    // shown whole, with no mark.
    if (start.size() == reply.size())
        return isolated(reply);
    return isolated(start) + QStringLiteral("\u2026 (only its start is shown)");
}

} // namespace

QString SmtpFailure::heading() const
{
    const QString where = quoted(server);
    switch (kind) {
    case Kind::ServerNotFound:
        return QStringLiteral("The mail server %1 could not be found.").arg(where);
    case Kind::CouldNotConnect:
        return QStringLiteral("The mail server %1 could not be reached on port %2.")
            .arg(where, QString::number(port));
    case Kind::TimedOut:
        return QStringLiteral("The mail server %1 did not answer in time.").arg(where);
    case Kind::Rejected:
        return QStringLiteral("The mail server %1 refused the message.").arg(where);
    case Kind::LoginDenied:
        return QStringLiteral("The mail server %1 did not accept your account name and password.")
            .arg(where);
    case Kind::EncryptionUnavailable:
        return QStringLiteral("The mail server %1 does not offer an encrypted connection, so your "
                              "password was not sent.")
            .arg(where);
    case Kind::SecureConnectionFailed:
        return QStringLiteral("A secure connection to the mail server %1 could not be made.").arg(where);
    case Kind::CouldNotStart:
        return QStringLiteral("Varnolt could not start sending to the mail server %1.").arg(where);
    // Other has no sentence of its own and takes the general one after the switch.
    case Kind::Other:
        break;
    }
    return QStringLiteral("The message could not be sent to the mail server %1.").arg(where);
}

QString SmtpFailure::message() const
{
    QStringList paragraphs;
    // Rejected, LoginDenied and Other get no advice paragraph. After the advice, the server's
    // reply wins over the transport's detail. The detail is shown only when there is no reply, and
    // never for ServerNotFound or EncryptionUnavailable.
    switch (kind) {
    case Kind::ServerNotFound:
        paragraphs << QStringLiteral("Please check the SMTP server in the Preferences.");
        break;
    case Kind::CouldNotConnect:
        paragraphs << QStringLiteral("Varnolt could not connect to the SMTP server named in the "
                                     "Preferences. Please check the server's name and port there, "
                                     "and that this computer is connected to the network.");
        break;
    case Kind::TimedOut:
        paragraphs << QStringLiteral("Please check the SMTP server in the Preferences and that this "
                                     "computer is connected to the network, or try again later.");
        break;
    case Kind::SecureConnectionFailed:
        paragraphs << QStringLiteral("Nothing was sent to it. Please check the SMTP server in the "
                                     "Preferences, and its secure settings with your provider.");
        break;
    case Kind::EncryptionUnavailable:
        paragraphs << QStringLiteral("Please check the server's secure settings with your provider, "
                                     "or turn off \u201CSMTP server requires authentication\u201D "
                                     "in the Preferences if it needs no password.");
        break;
    case Kind::CouldNotStart:
        // noThread tells apart the two causes of CouldNotStart: the system refusing a thread, or
        // earlier transfers still ending.
        paragraphs << (noThread ? QStringLiteral("The system could not start a new thread for it. "
                                                 "Please close other programs or wait a moment.")
                                : QStringLiteral("Earlier messages are still being ended. Please "
                                                 "wait a moment."));
        break;
    default:
        break;
    }
    // The mail library's own words only after ours: they name what it tried, not what to do.
    if (!reply.isEmpty())
        paragraphs << QStringLiteral("The server replied: ") + shownReply(reply);
    else if (!detail.isEmpty() && kind != Kind::ServerNotFound && kind != Kind::EncryptionUnavailable)
        paragraphs << QStringLiteral("Details: ") + isolated(detail);
    // Every message ends with this paragraph, whatever the kind; with no advice, reply or detail
    // it is the only one.
    paragraphs << QStringLiteral("The message was not sent; you can try again.");
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace varnolt
