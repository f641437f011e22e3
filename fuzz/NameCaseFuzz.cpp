// Title casing of the distributor's titles: any text, however odd, keeps its length (less the
// blanks at its ends, which go), the in-place and copying forms agree, and whole titles give
// what the word rules give word by word.
#include "FuzzCheck.h"

#include "core/platform/TextFile.h"
#include "core/releases/NameCase.h"

#include "support/NameCaseReference.h"

using namespace varnolt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Raw UTF-16 as well as decoded text: lone surrogates must not break the rules either.
    const QString decoded = TextFile::decode(fuzz::bytes(data, size));
    const QString raw(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    for (const QString &title : {decoded, raw}) {
        const QString cased = NameCase::NameCase(title);
        qsizetype first = 0, last = title.size();
        while (first < last && title[first] == u' ')
            ++first;
        while (last > first && title[last - 1] == u' ')
            --last;
        const QStringView inner = QStringView(title).sliced(first, last - first);
        FUZZ_CHECK(cased.size() == inner.size());
        FUZZ_CHECK(NameCase::NameCase(QString(title)) == cased);
        FUZZ_CHECK(NameCase::TitleCase(title).size() == title.size());
        FUZZ_CHECK(cased == test::casedWordByWord(title));
        // Casing changes cased characters only: blanks, digits and punctuation stay put.
        for (qsizetype i = 0; i < inner.size(); ++i) {
            const QChar c = inner[i];
            if (c.toLower() == c && c.toUpper() == c)
                FUZZ_CHECK(cased[i] == c);
        }
    }
    return 0;
}
