// The preferences file: any content decodes without harm, and any thirty texts written by the
// encoder come back from the decoder as stored.
#include "FuzzCheck.h"

#include "core/platform/TextFile.h"
#include "core/prefs/PrefsFile.h"

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);

    // A damaged or foreign file: a value or nothing, never a crash.
    if (const auto fields = PrefsFile::decode(input))
        FUZZ_CHECK(!fields->isEmpty());

    // The same bytes as the settings themselves, through a whole write and read.
    QStringList fields = TextFile::decode(input).split(u'\r');
    const QByteArray file = PrefsFile::encode(fields);
    FUZZ_CHECK(file.endsWith('\n') && file.count('\n') == 1);
    const auto back = PrefsFile::decode(file);
    FUZZ_CHECK(back.has_value());
    for (QString &field : fields)
        field = PrefsFile::storable(field);
    // A user name that starts with a byte-order mark loses it on reading.
    if (!fields.first().startsWith(QChar(0xFEFF)))
        FUZZ_CHECK(*back == fields);
    return 0;
}
