/*
 * Reads the maker's published version body, accepts it only when it looks like a one-line version
 * text, and compares it with the running short version, ignoring case and surrounding blanks.
 * newVersionMessage builds the dialog text around the published text.
 */
#include "core/updates/VersionCheck.h"

#include "core/platform/IsolatedText.h"
#include "core/platform/TextFile.h"

namespace varnolt::VersionCheck {

namespace {

constexpr qsizetype MaxVersionLength = 32;

bool isVersionText(const QString &text)
{
    if (text.isEmpty() || text.size() > MaxVersionLength)
        return false;
    // Of all white space only the plain blank passes, so an inner line break or tab rejects the
    // text, and so does the "<" of an HTML page.
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == u' ' || c == u'.' || c == u'-' || c == u'_'
            || c == u'+' || c == u'(' || c == u')')
            continue;
        return false;
    }
    return true;
}

} // namespace

Result compare(const QByteArray &body, const QString &shortVersion)
{
    Result result;
    const QString text = TextFile::decode(body).trimmed();
    if (!isVersionText(text))
        return result;
    result.published = text;
    // There is no ordering: "2.0.9" published against a running "2.1.0" still gives NewVersion.
    result.outcome = text.compare(shortVersion.trimmed(), Qt::CaseInsensitive) == 0
                         ? Outcome::Current
                         : Outcome::NewVersion;
    return result;
}

QString newVersionMessage(const QString &published)
{
    return QStringLiteral("Varnolt version ") + isolated(published)
           + QStringLiteral(" is ready for download! Click the \"Download\" button below to get "
                            "the new release.");
}

} // namespace varnolt::VersionCheck
