// The RTF writer on any title text: the document stays printable 7-bit ASCII with balanced
// groups, and its escaped body reads back as the text that was written.
#include "FuzzCheck.h"

#include "core/output/rtf/MacRoman.h"
#include "core/output/rtf/RtfWriter.h"

#include <array>

using namespace varnolt;

namespace {

// Macintosh code -> Unicode character, the inverse of MacRoman::fromUnicode.
const std::array<char32_t, 256> &macToUnicode()
{
    static const std::array<char32_t, 256> table = [] {
        std::array<char32_t, 256> t{};
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (const auto code = MacRoman::fromUnicode(c))
                t[*code] = c;
        }
        return t;
    }();
    return table;
}

// Reads the escapes that RtfWriter::write produces back into text.
QString unescape(const QByteArray &body)
{
    QString text;
    qsizetype i = 0;
    const auto next = [&](const char *literal) {
        const qsizetype n = qsizetype(qstrlen(literal));
        if (body.mid(i, n) != literal)
            return false;
        i += n;
        return true;
    };
    while (i < body.size()) {
        if (next("\\par ")) {
            text += u'\r';
        } else if (next("\\tab ")) {
            text += u'\t';
        } else if (next("\\\\")) {
            text += u'\\';
        } else if (next("\\{")) {
            text += u'{';
        } else if (next("\\}")) {
            text += u'}';
        } else if (next("\\'")) {
            FUZZ_CHECK(i + 2 <= body.size());
            const int hi = fuzz::hexValue(body[i]), lo = fuzz::hexValue(body[i + 1]);
            FUZZ_CHECK(hi >= 0 && lo >= 0 && hi >= 8);
            text += QChar::fromUcs4(macToUnicode()[size_t(hi * 16 + lo)]);
            i += 2;
        } else if (next("\\u")) {
            qsizetype end = i;
            while (end < body.size() && (body[end] == '-' || (body[end] >= '0' && body[end] <= '9')))
                ++end;
            bool ok = false;
            const int unit = body.mid(i, end - i).toInt(&ok);
            FUZZ_CHECK(ok && unit >= -32768 && unit <= 32767);
            text += QChar(char16_t(qint16(unit)));
            i = end;
            FUZZ_CHECK(next("\\'3F"));
        } else {
            FUZZ_CHECK(body[i] != '\\' && body[i] != '{' && body[i] != '}');
            text += QChar(char16_t(static_cast<unsigned char>(body[i])));
            ++i;
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));

    RtfWriter writer;
    writer.setExportFolderItem(QStringLiteral("/nonexistent/pull list.rtf"));
    FUZZ_CHECK(writer.preProcess());
    writer.setState(RtfState());
    const qsizetype textStart = writer.body().size();
    writer.write(text);

    const QByteArray document = writer.document();
    int depth = 0;
    for (qsizetype i = 0; i < document.size(); ++i) {
        const char c = document[i];
        // 7-bit text without control characters, which readers mangle.
        FUZZ_CHECK(c >= 0x20 && c < 0x7F);
        if (c == '\\')
            ++i; // the escaped character is text
        else if (c == '{')
            ++depth;
        else if (c == '}')
            FUZZ_CHECK(--depth >= 0);
    }
    FUZZ_CHECK(depth == 0);

    // Line feeds and control characters other than carriage return and tab are dropped.
    QString expected;
    for (QChar c : text) {
        if (c == u'\r' || c == u'\t' || (c.unicode() >= 0x20 && c.unicode() != 0x7F))
            expected += c;
    }
    FUZZ_CHECK(unescape(writer.body().mid(textStart)) == expected);
    return 0;
}
