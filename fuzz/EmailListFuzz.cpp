// The "Email List" file and what its addresses meet on the way out: the file's lines load into
// the window's lists, an address that passes the checks goes onto the wire as plain ASCII with
// nothing that could start a second recipient or command, and any line survives the body's
// quoted-printable and the subject's header encoding without breaking the message's lines.
#include "FuzzCheck.h"

#include "core/mail/EmailAddress.h"
#include "core/mail/EmailAddressLists.h"
#include "core/mail/EmailListFile.h"
#include "core/mail/MimeEncoding.h"

using namespace varnolt;

namespace {

// Decodes one quoted-printable line, checking the encoder's promises on the way: 7-bit
// printable text, physical lines of at most 76 characters, breaks only as soft breaks.
QByteArray decodeQuotedPrintable(const QByteArray &encoded)
{
    QByteArray decoded;
    qsizetype lineLength = 0;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '=' && encoded.mid(i + 1, 2) == "\r\n") {
            FUZZ_CHECK(lineLength + 1 <= 76);
            lineLength = 0;
            i += 2;
            continue;
        }
        FUZZ_CHECK(c != '\r' && c != '\n');
        FUZZ_CHECK((c >= 0x20 && c < 0x7f) || c == '\t');
        if (c == '=') {
            FUZZ_CHECK(i + 2 < encoded.size());
            const int high = fuzz::hexValue(encoded[i + 1]);
            const int low = fuzz::hexValue(encoded[i + 2]);
            FUZZ_CHECK(high >= 0 && low >= 0);
            decoded += char(high * 16 + low);
            lineLength += 3;
            i += 2;
        } else {
            decoded += c;
            ++lineLength;
        }
        FUZZ_CHECK(lineLength <= 76);
    }
    // A blank at the very end of a line would be lost in transport, so it is never left bare.
    FUZZ_CHECK(!encoded.endsWith(' ') && !encoded.endsWith('\t'));
    return decoded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QStringList lines;
    if (!EmailListFile::parse(fuzz::bytes(data, size), &lines))
        return 0;

    EmailAddressLists lists;
    lists.load(lines);
    FUZZ_CHECK(lists.hasPopup());
    const QStringList &addresses = lists.addresses();
    for (qsizetype i = 1; i < addresses.size(); ++i)
        FUZZ_CHECK(addresses[i - 1].compare(addresses[i], Qt::CaseInsensitive) < 0);
    for (const QString &line : std::as_const(lines))
        FUZZ_CHECK(addresses.contains(line, Qt::CaseInsensitive));

    qsizetype checked = 0;
    for (const QString &line : std::as_const(lines)) {
        if (++checked > 64)
            break;
        const QString address = EmailAddress::removeBlanks(line);
        if (EmailAddress::isSingleAddress(address)) {
            // Nothing on the wire can add an address, a line or a command argument.
            const QByteArray wire = EmailAddress::toWire(address);
            FUZZ_CHECK(wire.count('@') == 1);
            for (const char c : wire) {
                const uchar u = uchar(c);
                FUZZ_CHECK(u > 0x20 && u != 0x7f && c != ',' && c != ';' && c != '<' && c != '>'
                           && c != '"');
            }
            const QByteArray domain = EmailAddress::domainOf(address);
            if (!domain.isEmpty())
                FUZZ_CHECK(wire.endsWith("@" + domain));
        }

        const QByteArray utf8 = line.toUtf8();
        if (!line.contains(u'\r') && !line.contains(u'\n'))
            FUZZ_CHECK(decodeQuotedPrintable(MimeEncoding::quotedPrintableLine(utf8)) == utf8);

        // A header may only continue onto a line that starts with a blank.
        const QByteArray subject = MimeEncoding::headerText(line, 9);
        for (qsizetype i = 0; i < subject.size(); ++i) {
            const char c = subject[i];
            FUZZ_CHECK(c != '\0' && uchar(c) < 0x80);
            if (c == '\n' || c == '\r') {
                FUZZ_CHECK(c == '\r' && subject.mid(i, 2) == "\r\n" && i + 2 < subject.size()
                           && (subject[i + 2] == ' ' || subject[i + 2] == '\t'));
                ++i;
            }
        }
    }
    return 0;
}
