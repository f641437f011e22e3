/*
 * Goes through each block of a laid-out QTextEdit and picks out runs of letters that lie outside
 * bidi isolates. It compares where Qt draws each run's inner edges to flag words shown reversed or
 * out of order.
 */
#include "support/gui/ShownOrder.h"

#include "support/BidiIsolates.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace varnolt::test {

namespace {

// Where a position between two characters is shown: its line, then across it.
struct Place
{
    int line = -1;
    qreal x = 0;

    bool before(const Place &other) const
    {
        return line < other.line || (line == other.line && x < other.x);
    }
};

Place placeOf(const QTextLayout &layout, int position)
{
    const QTextLine line = layout.lineForTextPosition(position);
    // A position with no laid-out line gets line -1, which makes its word count as wrong.
    return line.isValid() ? Place{line.lineNumber(), line.cursorToX(position)} : Place{};
}

} // namespace

QStringList wordsNotShownInOrder(const QTextEdit &text)
{
    QStringList wrong;
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout &layout = *block.layout();
        const QString words = block.text();
        const QList<bool> outside = outsideIsolatesMask(words);
        // previous starts at line -1, which comes before any real place, so the first word of each
        // block always passes the order check.
        Place previous;
        for (qsizetype start = 0; start < words.size();) {
            if (!outside[start] || !words[start].isLetter()) {
                ++start;
                continue;
            }
            qsizetype end = start;
            while (end < words.size() && outside[end] && words[end].isLetter())
                ++end;
            // Only runs of three letters or more are measured. For a word at 0..3 the check
            // compares positions 1 and 2. For a two-letter word both positions would be the same,
            // and before() would fail.
            if (end - start >= 3) {
                const Place first = placeOf(layout, int(start + 1));
                const Place last = placeOf(layout, int(end - 1));
                if (first.line < 0 || first.line != last.line || !first.before(last)
                    || !previous.before(first))
                    wrong << words.mid(start, end - start);
                previous = last;
            }
            start = end;
        }
    }
    return wrong;
}

} // namespace varnolt::test
