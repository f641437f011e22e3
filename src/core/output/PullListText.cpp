/*
 * Writes a pull list into one QString allocated at its final size through a raw cursor, hands out
 * slices of it, and finally moves the string out with take().
 */
#include "core/output/PullListText.h"

#include "core/releases/ReleaseRows.h"

#include <algorithm>

namespace varnolt {

PullListText::PullListText(qsizetype size)
    : m_text(size, Qt::Uninitialized)
    , m_out(m_text.data()) // before any piece shares the buffer
{
}

void PullListText::append(QStringView text)
{
    Q_ASSERT(m_written + text.size() <= m_text.size());
    m_out = std::copy(text.begin(), text.end(), m_out);
    m_written += text.size();
}

qsizetype PullListText::appendLine(const ReleaseRows &rows, qsizetype i, ItemLayout layout)
{
    const qsizetype from = m_written;
    Q_ASSERT(from + itemLineSize(rows, i, layout) <= m_text.size());
    // writeItemLine writes in place and returns the end, so the cursor and count advance by
    // exactly what was written.
    QChar *end = writeItemLine(m_out, rows, i, layout);
    m_written += end - m_out;
    m_out = end;
    return from;
}

QString PullListText::piece(qsizetype from, qsizetype size) const
{
    Q_ASSERT(from >= 0 && size >= 0 && from + size <= m_written);
    return textPiece(m_text, from, size);
}

QString PullListText::take()
{
    Q_ASSERT(m_written == m_text.size());
    // The buffer is moved out, so the cursor no longer points into anything this object owns.
    m_out = nullptr;
    return std::move(m_text);
}

QString textPiece(const QString &text, qsizetype from, qsizetype size)
{
    // An empty piece is a null QString rather than a slice.
    if (size == 0)
        return QString();
#if VARNOLT_SHARED_SLICES
    // As ReleaseRows makes its slices: one more reference to the buffer, narrowed.
    QString::DataPointer shared = text.data_ptr();
    shared.setBegin(shared.data() + from);
    shared.size = size;
    return QString(std::move(shared));
#else
    return text.sliced(from, size);
#endif
}

} // namespace varnolt
