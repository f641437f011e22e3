#pragma once

#include <QByteArray>
#include <QString>

namespace varnolt {

// Comparing the maker's published version text with the running program's short version.
// Versions are not ordered: any other text is a new version, an older one included.
namespace VersionCheck {

enum class Outcome {
    Current,    // the same version, ignoring case
    NewVersion, // another version is published
    Unreadable, // the body is no version text; the check failed
};

struct Result
{
    Outcome outcome = Outcome::Unreadable;
    QString published; // the trimmed version text (empty when unreadable)
};

// The body is decoded (UTF-8, else Latin-1) and trimmed of surrounding white space. It is a
// version text only when what remains is non-empty, at most 32 characters, one line, and
// made of letters, digits, blanks and ". - _ + ( )"; markup or an error page is Unreadable.
Result compare(const QByteArray &body, const QString &shortVersion);

// The message of the new-version dialog for a published version text.
QString newVersionMessage(const QString &published);

} // namespace VersionCheck
} // namespace varnolt
