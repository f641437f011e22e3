// Title casing of the distributor's titles: any text, however odd, keeps its length (less the
// blanks at its ends, which go), the in-place and copying forms agree, and the whole-title
// passes give what the word rules give word by word.
#include "FuzzCheck.h"

#include "core/platform/TextFile.h"
#include "core/releases/NameCase.h"

#include <QStringList>

#include <algorithm>

using namespace varnolt;

namespace {

// The word rules over each word, then over each part of a hyphenated word.
QString casedWordByWord(QStringView title)
{
    QStringList words = title.toString().split(u' ');
    for (QString &word : words) {
        word = NameCase::MakeCase(word);
        if (word.contains(u'-')) {
            QStringList parts = word.split(u'-');
            for (QString &part : parts)
                part = NameCase::MakeCase(part);
            word = parts.join(u'-');
        }
    }
    return words.join(u' ');
}

} // namespace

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
        FUZZ_CHECK(cased == casedWordByWord(inner));
        if (!inner.isEmpty()
            && std::all_of(inner.begin(), inner.end(), [](QChar c) { return c.unicode() < 128; })) {
            // ASCII: the form that cases the file's bytes into the rows agrees.
            const QByteArray ascii = inner.toString().toLatin1();
            QString written(inner.size(), u'?');
            NameCase::caseAsciiInto(QLatin1StringView(ascii), written.data());
            FUZZ_CHECK(written == cased);
        }
        // Casing changes cased characters only: blanks, digits and punctuation stay put.
        for (qsizetype i = 0; i < inner.size(); ++i) {
            const QChar c = inner[i];
            if (c.toLower() == c && c.toUpper() == c)
                FUZZ_CHECK(cased[i] == c);
        }
    }
    return 0;
}
