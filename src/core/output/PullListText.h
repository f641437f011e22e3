#pragma once

#include "core/output/ItemLine.h"

#include <QString>
#include <QStringView>

namespace varnolt {

class ReleaseRows;

// A pull list's text written once into a buffer of its final size (a week's list can run to
// megabytes), and its lines handed out as pieces of that buffer for the staging lists.
class PullListText
{
public:
    // Room for exactly size UTF-16 units, all of which must be written before take().
    explicit PullListText(qsizetype size);

    qsizetype size() const { return m_written; }
    void append(QStringView text);
    // Appends the line of row i and returns where it starts.
    qsizetype appendLine(const ReleaseRows &rows, qsizetype i, ItemLayout layout);

    // The written units from..from+size. It shares the buffer where QString slices can
    // (ReleaseRows::SharesSlices) and is a copy elsewhere. A shared piece keeps the whole
    // buffer alive, and changing it copies the room before it too: staging lists only.
    QString piece(qsizetype from, qsizetype size) const;

    // The whole text.
    QString take();

private:
    QString m_text;
    QChar *m_out;
    qsizetype m_written = 0;
};

// The same kind of piece of a finished text.
QString textPiece(const QString &text, qsizetype from, qsizetype size);

} // namespace varnolt
