#include "core/output/rtf/RtfTextConverter.h"

#include "core/output/rtf/MacRoman.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace varnolt::RtfTextConverter {

namespace {

// iconv's name of each code page by its base encoding value.
const char *iconvName(int encoding)
{
    switch (encoding) {
    case 1045: return "CP860";
    case 1047: return "CP862";
    case 1048: return "CP863";
    case 1049: return "CP864";
    case 1050: return "CP865";
    case 1051: return "CP866";
    case 1053: return "CP874";
    case 1056: return "CP932";
    case 1057: return "CP936";
    case 1058: return "CP949";
    case 1059: return "CP950";
    case 1280: return "CP1252";
    case 1281: return "CP1250";
    case 1282: return "CP1251";
    case 1283: return "CP1253";
    case 1284: return "CP1254";
    case 1285: return "CP1255";
    case 1286: return "CP1256";
    case 1287: return "CP1257";
    case 1288: return "CP1258";
    case 1296: return "JOHAB";
    case 2563: return "BIG5";
    default: return nullptr;
    }
}

// One iconv conversion descriptor, closed when it goes out of scope.
class Iconv
{
public:
    Iconv(const char *to, const char *from)
        : m_handle(iconv_open(to, from))
    {
    }
    ~Iconv()
    {
        if (isOpen())
            iconv_close(m_handle);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool isOpen() const { return m_handle != iconv_t(-1); }

    // Converts all of in. Where the input holds a sequence that the source set does not form
    // or the target set lacks, writes replacement and passes over skip(rest of input) bytes.
    template<typename Skip>
    QByteArray convert(QByteArrayView in, QByteArrayView replacement, Skip skip)
    {
        QByteArray out;
        char buffer[1024];
        char *inPtr = const_cast<char *>(in.data());
        size_t inLeft = size_t(in.size());
        bool flushed = false;
        while (!flushed) {
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t result;
            if (inLeft > 0) {
                result = iconv(m_handle, &inPtr, &inLeft, &outPtr, &outLeft);
            } else {
                // Without input, iconv hands out what a stateful set still holds back.
                result = iconv(m_handle, nullptr, nullptr, &outPtr, &outLeft);
                flushed = result != size_t(-1);
            }
            const int error = errno;
            out.append(buffer, outPtr - buffer);
            if (result != size_t(-1) || error == E2BIG)
                continue;
            if (inLeft == 0)
                break;
            // EILSEQ or EINVAL: a sequence the source does not form or the target lacks.
            out.append(replacement);
            const size_t n = std::clamp<size_t>(skip(QByteArrayView(inPtr, qsizetype(inLeft))), 1, inLeft);
            inPtr += n;
            inLeft -= n;
            iconv(m_handle, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        }
        return out;
    }

private:
    iconv_t m_handle;
};

// Length of the UTF-8 sequence that starts bytes.
size_t utf8Length(QByteArrayView bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(n, size_t(bytes.size()));
}

} // namespace

std::optional<QString> toUnicode(QByteArrayView bytes, int encoding)
{
    if (encoding == MacRoman) {
        QString text;
        text.reserve(bytes.size());
        for (char b : bytes) {
            const char32_t c = MacRoman::toUnicode(static_cast<unsigned char>(b));
            text += QChar(char16_t(c)); // the whole set lies in the first plane
        }
        return text;
    }
    if (encoding == Unicode)
        return QString::fromUtf8(bytes);
    const char *name = iconvName(encoding);
    if (!name)
        return std::nullopt;
    Iconv converter("UTF-8", name);
    if (!converter.isOpen())
        return std::nullopt;
    return QString::fromUtf8(converter.convert(bytes, "\xEF\xBF\xBD", [](QByteArrayView) { return 1; }));
}

std::optional<QString> restrictTo(QStringView text, int encoding)
{
    if (encoding == Unicode)
        return text.toString();
    if (encoding == MacRoman) {
        QString result;
        result.reserve(text.size());
        for (char32_t c : text.toUcs4()) {
            if (MacRoman::fromUnicode(c))
                result += QChar::fromUcs4(c);
            else
                result += QLatin1Char('?');
        }
        return result;
    }
    const char *name = iconvName(encoding);
    if (!name)
        return std::nullopt;
    Iconv encoder(name, "UTF-8");
    if (!encoder.isOpen())
        return std::nullopt;
    return toUnicode(encoder.convert(text.toUtf8(), "?", utf8Length), encoding);
}

} // namespace varnolt::RtfTextConverter
