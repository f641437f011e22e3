/*
 * Creates the eight list models and writes a list file that has been read into them, together with
 * the week caption.
 */
#include "core/mainwindow/MainWindowState.h"

#include "core/releases/ShippingList.h"

namespace varnolt {

MainWindowState::MainWindowState(QObject *parent)
    : QObject(parent)
{
    // Model n is stored at index n - 1, so listBox(1) is m_lists[0].
    for (int n = 1; n <= PublisherTable::Count; ++n)
        m_lists[n - 1] = std::make_unique<ReleaseListModel>(n);
}

void MainWindowState::setWeekText(const QString &text)
{
    // weekTextChanged is emitted only on a real change.
    if (m_weekText == text)
        return;
    m_weekText = text;
    Q_EMIT weekTextChanged(text);
}

void MainWindowState::showList(ShippingList list, SortHeadingStep step)
{
    // Early marks lists 1 to 6 before the rows arrive; Late marks every list after them.
    if (step == SortHeadingStep::Early) {
        for (int n = 1; n <= 6; ++n)
            listBox(n).setHeadingIndex(ReleaseListModel::TitleColumn);
    }
    setWeekText(list.weekCaption);
    for (int n = 1; n <= PublisherTable::Count; ++n)
        listBox(n).setRows(std::move(list.rows[n - 1]));
    if (step == SortHeadingStep::Late) {
        for (int n = 1; n <= PublisherTable::Count; ++n)
            listBox(n).setHeadingIndex(ReleaseListModel::TitleColumn);
    }
}

} // namespace varnolt
