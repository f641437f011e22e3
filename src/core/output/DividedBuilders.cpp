/*
 * Builds the divided pull list. For each publisher list it collects the ticked rows, puts them in
 * the order the list shows, and stages their lines in PrintWindow.ListBox with CheckBox set. A
 * second pass joins the captions and lines, framed, into OutputField.
 */
#include "core/output/PullListBuilders.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/mainwindow/ReleaseOrder.h"

namespace varnolt {

void gatherDivided(const MainWindowState &main, PrintWindow &pw, ItemLayout layout,
                   const ItemPartFrame &frame)
{
    // Every stage and flag is cleared first, so a list with no ticks now carries nothing over from
    // an earlier gather.
    for (QStringList &staged : pw.ListBox)
        staged.clear();
    pw.CheckBox.fill(false);
    pw.OutputField.clear();
    pw.DataListBox.clear();

    // size counts what the second pass writes (each line plus one carriage return, each caption
    // plus two), so a single reserve covers the joined text.
    qsizetype size = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseListModel &list = main.listBox(n);
        QList<int> ticked;
        for (int i = 0; i < list.rowCount(); ++i) {
            if (list.isTicked(i))
                ticked.append(i);
        }
        if (ticked.isEmpty())
            continue;
        // The lines follow the order the list shows, which the user may have changed by
        // clicking a heading (column and direction); only the ticked rows need sorting.
        ReleaseOrder::sortAsShown(list, ticked);
        // ListBox and CheckBox are indexed from 0 and list numbers from 1: list 3 stages in index
        // 2.
        QStringList &staged = pw.ListBox[n - 1];
        staged.reserve(ticked.size());
        for (int i : std::as_const(ticked)) {
            staged.append(itemLine(list.releases(), i, layout));
            size += staged.last().size() + 1;
        }
        size += PrintWindow::listBoxText(n).size() + 2;
        pw.CheckBox[n - 1] = true;
    }
    // With no ticked row in any list, OutputField stays empty and no frame is written.
    if (size == 0)
        return;

    QString text;
    text.reserve(frame.before.size() + size + frame.after.size());
    text += frame.before;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        if (!pw.CheckBox[n - 1])
            continue;
        text += u'\r';
        text += PrintWindow::listBoxText(n);
        text += u'\r';
        for (const QString &line : std::as_const(pw.ListBox[n - 1])) {
            text += line;
            text += u'\r';
        }
    }
    text += frame.after;
    pw.OutputField.setText(text);
}

} // namespace varnolt
