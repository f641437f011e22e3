#include "core/output/rtf/RtfModule.h"

#include "core/output/rtf/RtfStream.h"

#include <limits>
#include <optional>

namespace varnolt::RtfModule {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The leading hexadecimal digits of text as a number, 0 when there are none ("4}" gives 4).
qint32 hexValue(QByteArrayView text)
{
    qint32 value = 0;
    for (char c : text) {
        const int d = hexDigit(c);
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return value;
}

// A parameter run read the way the program reads numbers: an optional leading minus sign,
// then digits up to the first character that is not one. Saturates instead of overflowing,
// however long the run; a run without digits is 0.
class ParameterRun
{
public:
    void add(char c)
    {
        const bool first = m_length++ == 0;
        if (m_stopped)
            return;
        if (first && c == '-') {
            m_negative = true;
            return;
        }
        if (c < '0' || c > '9') {
            m_stopped = true;
            return;
        }
        m_magnitude = std::min<qint64>(m_magnitude * 10 + (c - '0'), Limit);
    }
    bool isEmpty() const { return m_length == 0; }
    qint32 value() const
    {
        if (m_negative)
            return qint32(-m_magnitude);
        return qint32(std::min<qint64>(m_magnitude, std::numeric_limits<qint32>::max()));
    }

private:
    static constexpr qint64 Limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 m_magnitude = 0;
    qint64 m_length = 0;
    bool m_negative = false;
    bool m_stopped = false;
};

} // namespace

bool rtfIsAlpha(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool rtfIsNumeric(char c)
{
    return (c >= '0' && c <= '9') || c == '-';
}

void rtfParseCommand(RtfStream &stream, QByteArray &word, qint32 &parameter)
{
    word.resize(0); // keeps the capacity: callers reuse one word for a whole document
    if (stream.atEnd()) {
        parameter = 1;
        return;
    }
    const char c = stream.read();
    if (c == '\'') {
        word.append(c);
        parameter = hexValue(stream.read(2));
        return;
    }
    word.append(c);
    if (!rtfIsAlpha(c))
        return;

    // The character that ended the letters or the run, read but not yet used.
    std::optional<char> pending;
    while (!stream.atEnd()) {
        const char d = stream.read();
        if (!rtfIsAlpha(d)) {
            pending = d;
            break;
        }
        word.append(d);
    }

    // The end test comes first: a pending character that was the last byte is not part of
    // the run, and goes back to the stream below.
    ParameterRun run;
    while (!stream.atEnd()) {
        char d;
        if (pending) {
            d = *pending;
            pending.reset();
        } else {
            d = stream.read();
        }
        if (!rtfIsNumeric(d)) {
            pending = d;
            break;
        }
        run.add(d);
    }
    parameter = run.isEmpty() ? 1 : run.value();

    // The pending character is always the last byte read, so one step back returns it.
    if (pending && *pending != ' ')
        stream.unread();
}

QByteArray rtfParseLabel(RtfStream &stream)
{
    QByteArray label;
    while (!stream.atEnd()) {
        const char c = stream.read();
        if (c == ';')
            break;
        if (c == '\\' || c == '{' || c == '}') {
            stream.unread();
            break;
        }
        label.append(c);
    }
    return label;
}

void rtfIgnoreGroup(RtfStream &stream)
{
    qint64 depth = 1;
    QByteArray word;
    while (!stream.atEnd()) {
        const char c = stream.read();
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return;
        } else if (c == '\\') {
            qint32 parameter = 0;
            rtfParseCommand(stream, word, parameter);
            // A negative count would read the same bytes again without end: skip nothing.
            if (parameter > 0 && word.compare("bin", Qt::CaseInsensitive) == 0)
                stream.setPosition(stream.position() + parameter);
        }
    }
}

} // namespace varnolt::RtfModule
