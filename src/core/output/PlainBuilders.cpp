#include "core/output/PullListBuilders.h"

#include "core/common/TextOrder.h"
#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/output/PullListText.h"
#include "core/releases/ReleaseRows.h"

namespace varnolt {

void gatherPlain(const MainWindowState &main, PrintWindow &pw, ItemLayout layout,
                 const ItemPartFrame &frame)
{
    pw.DataListBox.clear();
    pw.OutputField.clear();

    qsizetype count = 0;
    qsizetype size = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseRows &rows = main.listBox(n).releases();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.isTicked(i)) {
                ++count;
                size += itemLineSize(rows, i, layout);
            }
        }
    }
    if (count == 0)
        return;

    // The lines side by side in one buffer, staged as pieces of it for the sort.
    PullListText lines(size);
    pw.DataListBox.reserve(count);
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseRows &rows = main.listBox(n).releases();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.isTicked(i)) {
                const qsizetype from = lines.appendLine(rows, i, layout);
                pw.DataListBox.append(lines.piece(from, lines.size() - from));
            }
        }
    }
    TextOrder::sort(pw.DataListBox);

    PullListText text(frame.before.size() + size + count + frame.after.size());
    text.append(frame.before);
    for (const QString &line : std::as_const(pw.DataListBox)) {
        text.append(line);
        text.append(u"\r");
    }
    text.append(frame.after);
    if constexpr (ReleaseRows::SharesSlices) {
        // The staged lines become pieces of the text, which lets the line buffer go.
        qsizetype from = frame.before.size();
        for (QString &line : pw.DataListBox) {
            const qsizetype length = line.size();
            line = text.piece(from, length);
            from += length + 1;
        }
    }
    pw.OutputField.setText(text.take());
}

} // namespace varnolt
