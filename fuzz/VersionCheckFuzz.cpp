// The published version text comes from the network and is shown in a dialog: whatever bytes
// arrive, a version that passes is one short, trimmed line without markup.
#include "FuzzCheck.h"

#include "core/updates/VersionCheck.h"

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = fuzz::bytes(data, size);
    const VersionCheck::Result result = VersionCheck::compare(body, QStringLiteral("1.5"));
    if (result.outcome == VersionCheck::Outcome::Unreadable) {
        FUZZ_CHECK(result.published.isEmpty());
        return 0;
    }
    const QString &version = result.published;
    FUZZ_CHECK(!version.isEmpty() && version.size() <= 32 && version == version.trimmed());
    FUZZ_CHECK(!version.contains(u'<') && !version.contains(u'&'));
    FUZZ_CHECK(!version.contains(u'\n') && !version.contains(u'\r'));
    FUZZ_CHECK((result.outcome == VersionCheck::Outcome::Current)
               == (version.compare(QStringLiteral("1.5"), Qt::CaseInsensitive) == 0));
    return 0;
}
