#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>

namespace varnolt {

// The bytes of an RTF document as the tokenizer reads them: one at a time, with a position
// that can be read and set. A reader gives a byte back by setting the position one lower.
// The stream does not own the bytes; they must outlive it.
class RtfStream
{
public:
    explicit RtfStream(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }
    template<qsizetype N>
    explicit RtfStream(const char (&literal)[N])
        : m_bytes(literal, N - 1)
    {
    }
    // The view would outlive a temporary.
    explicit RtfStream(QByteArray &&) = delete;

    bool atEnd() const { return m_position >= m_bytes.size(); }
    // The next byte; callers test atEnd() first ('\0' at the end).
    char read() { return atEnd() ? '\0' : m_bytes[m_position++]; }
    // Up to count bytes, fewer where the stream ends.
    QByteArrayView read(qsizetype count)
    {
        const qsizetype n = std::clamp<qsizetype>(count, 0, m_bytes.size() - m_position);
        const QByteArrayView bytes = m_bytes.sliced(m_position, n);
        m_position += n;
        return bytes;
    }
    // Gives the last byte read back, so that the next read returns it again.
    void unread()
    {
        if (m_position > 0)
            --m_position;
    }

    qint64 position() const { return m_position; }
    // Kept within the document: 0 at the least, the end at the most.
    void setPosition(qint64 position) { m_position = std::clamp<qint64>(position, 0, m_bytes.size()); }
    qint64 size() const { return m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    qint64 m_position = 0;
};

} // namespace varnolt
