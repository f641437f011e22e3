#include "core/output/PullListBuilders.h"

#include "core/app/Session.h"
#include "core/mainwindow/PublisherTable.h"

namespace varnolt {

void gatherPlain(Session &session, ItemLayout layout)
{
    PrintWindow &pw = session.printWindow;
    pw.DataListBox.clear();
    pw.OutputField.clear();

    for (int n = 1; n <= PublisherTable::Count; ++n) {
        for (const ReleaseRow &row : session.main.listBox(n).rows()) {
            if (row.ticked)
                pw.DataListBox.append(itemLine(row, layout));
        }
    }
    PrintWindow::sort(pw.DataListBox);

    QString text;
    for (const QString &line : std::as_const(pw.DataListBox)) {
        text += line;
        text += QChar(u'\r');
    }
    pw.OutputField.setText(text);
}

namespace Globals {

void GatherItems(Session &session)
{
    gatherPlain(session, ItemLayout::Title);
}

void GatherItemsWithPrice(Session &session)
{
    gatherPlain(session, ItemLayout::WithPrice);
}

void GatherItemsWithCode(Session &session)
{
    gatherPlain(session, ItemLayout::WithCode);
}

void GatherItemsWithPriceAndCode(Session &session)
{
    gatherPlain(session, ItemLayout::WithPriceAndCode);
}

} // namespace Globals
} // namespace varnolt
