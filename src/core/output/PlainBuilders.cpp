/*
 * Builds the plain pull list. Every ticked row of every publisher list becomes a line in
 * DataListBox, the lines are sorted by text with TextOrder, and OutputField gets them framed, each
 * ended by a carriage return.
 */
#include "core/output/PullListBuilders.h"

#include "core/common/TextOrder.h"
#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/releases/ReleaseRows.h"

namespace varnolt {

void gatherPlain(const MainWindowState &main, PrintWindow &pw, ItemLayout layout,
                 const ItemPartFrame &frame)
{
    pw.DataListBox.clear();
    pw.OutputField.clear();

    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseRows &rows = main.listBox(n).releases();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.isTicked(i))
                pw.DataListBox.append(itemLine(rows, i, layout));
        }
    }
    // With nothing ticked, OutputField stays empty and no frame is written.
    if (pw.DataListBox.isEmpty())
        return;
    TextOrder::sort(pw.DataListBox);

    // This is the exact joined length: frames of 5 and 3 characters with lines of 10 and 12 give 8
    // + 11 + 13 = 32.
    qsizetype size = frame.before.size() + frame.after.size();
    for (const QString &line : std::as_const(pw.DataListBox))
        size += line.size() + 1;
    QString text;
    text.reserve(size);
    text += frame.before;
    for (const QString &line : std::as_const(pw.DataListBox)) {
        text += line;
        text += u'\r';
    }
    text += frame.after;
    pw.OutputField.setText(text);
}

} // namespace varnolt
