// The published version text comes from the network and is shown in a dialog: whatever bytes
// arrive, a version that passes is one short, trimmed line without markup.
#include "core/updates/VersionCheck.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const VersionCheck::Result result = VersionCheck::compare(body, QStringLiteral("1.5"));
    if (result.outcome == VersionCheck::Outcome::Unreadable) {
        if (!result.published.isEmpty())
            std::abort();
        return 0;
    }
    const QString &version = result.published;
    if (version.isEmpty() || version.size() > 32 || version != version.trimmed()
        || version.contains(u'<') || version.contains(u'\n') || version.contains(u'\r')
        || version.contains(u'&'))
        std::abort();
    if ((result.outcome == VersionCheck::Outcome::Current)
        != (version.compare(QStringLiteral("1.5"), Qt::CaseInsensitive) == 0))
        std::abort();
    return 0;
}
