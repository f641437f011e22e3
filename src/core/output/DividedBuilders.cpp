#include "core/output/PullListBuilders.h"

#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"
#include "core/mainwindow/ReleaseOrder.h"

namespace varnolt {

void gatherDivided(const MainWindowState &main, PrintWindow &pw, ItemLayout layout)
{
    for (QStringList &staged : pw.ListBox)
        staged.clear();
    pw.CheckBox.fill(false);
    pw.OutputField.clear();
    pw.DataListBox.clear();

    for (int n = 1; n <= PublisherTable::Count; ++n) {
        const ReleaseListModel &list = main.listBox(n);
        QList<int> ticked;
        for (int i = 0; i < list.rowCount(); ++i) {
            if (list.isTicked(i))
                ticked.append(i);
        }
        // The lines follow the order the list shows, which the user may have changed by
        // clicking a heading (column and direction); only the ticked rows need sorting.
        ReleaseOrder::sortAsShown(list, ticked);
        for (int i : std::as_const(ticked))
            pw.ListBox[n - 1].append(itemLine(list.releases(), i, layout));
        pw.CheckBox[n - 1] = !ticked.isEmpty();
    }

    // One allocation for the whole text: a week's pull list can hold tens of thousands of lines.
    qsizetype size = 0;
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        if (!pw.CheckBox[n - 1])
            continue;
        size += PrintWindow::listBoxText(n).size() + 2;
        for (const QString &line : std::as_const(pw.ListBox[n - 1]))
            size += line.size() + 1;
    }
    QString text;
    text.reserve(size);
    for (int n = 1; n <= PublisherTable::Count; ++n) {
        if (!pw.CheckBox[n - 1])
            continue;
        text += QChar(u'\r') + PrintWindow::listBoxText(n) + QChar(u'\r');
        for (const QString &line : std::as_const(pw.ListBox[n - 1])) {
            text += line;
            text += QChar(u'\r');
        }
    }
    pw.OutputField.setText(text);
}

} // namespace varnolt
