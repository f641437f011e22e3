#include "core/output/PullListBuilders.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/mainwindow/ReleaseOrder.h"
#include "core/output/PullListText.h"

#include <array>

namespace varnolt {

void gatherDivided(const MainWindowState &main, PrintWindow &pw, ItemLayout layout,
                   const ItemPartFrame &frame)
{
    for (QStringList &staged : pw.ListBox)
        staged.clear();
    pw.CheckBox.fill(false);
    pw.OutputField.clear();
    pw.DataListBox.clear();

    std::array<QList<int>, PublisherTable::Count> ticked;
    qsizetype size = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseListModel &list = main.listBox(n);
        QList<int> &rows = ticked[n - 1];
        for (int i = 0; i < list.rowCount(); ++i) {
            if (list.isTicked(i)) {
                rows.append(i);
                size += itemLineSize(list.releases(), i, layout) + 1;
            }
        }
        if (rows.isEmpty())
            continue;
        // The lines follow the order the list shows, which the user may have changed by
        // clicking a heading (column and direction); only the ticked rows need sorting.
        ReleaseOrder::sortAsShown(list, rows);
        size += PrintWindow::listBoxText(n).size() + 2;
    }
    if (size == 0)
        return;

    // One buffer for the whole text: a week's pull list can hold tens of thousands of lines.
    PullListText text(frame.before.size() + size + frame.after.size());
    text.append(frame.before);
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const QList<int> &rows = ticked[n - 1];
        if (rows.isEmpty())
            continue;
        const ReleaseRows &releases = main.listBox(n).releases();
        QStringList &staged = pw.ListBox[n - 1];
        staged.reserve(rows.size());
        text.append(u"\r");
        text.append(PrintWindow::listBoxText(n));
        text.append(u"\r");
        for (int i : rows) {
            const qsizetype from = text.appendLine(releases, i, layout);
            staged.append(text.piece(from, text.size() - from));
            text.append(u"\r");
        }
        pw.CheckBox[n - 1] = true;
    }
    text.append(frame.after);
    pw.OutputField.setText(text.take());
}

} // namespace varnolt
