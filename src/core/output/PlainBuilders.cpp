#include "core/output/PullListBuilders.h"

#include "core/common/TextOrder.h"
#include "core/mainwindow/MainWindowState.h"
#include "core/mainwindow/PrintWindow.h"

namespace varnolt {

void gatherPlain(const MainWindowState &main, PrintWindow &pw, ItemLayout layout)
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
    TextOrder::sort(pw.DataListBox);

    QString text;
    qsizetype size = 0;
    for (const QString &line : std::as_const(pw.DataListBox))
        size += line.size() + 1;
    text.reserve(size);
    for (const QString &line : std::as_const(pw.DataListBox)) {
        text += line;
        text += QChar(u'\r');
    }
    pw.OutputField.setText(text);
}

} // namespace varnolt
