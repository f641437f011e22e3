#include "core/mainwindow/MainWindowState.h"

namespace varnolt {

MainWindowState::MainWindowState(QObject *parent)
    : QObject(parent)
{
    for (int n = 1; n <= PublisherTable::Count; ++n)
        m_lists[n - 1] = std::make_unique<ReleaseListModel>(n);
    m_countTexts.fill(NoDataText);
}

void MainWindowState::setWeekText(const QString &text)
{
    if (m_weekText == text)
        return;
    m_weekText = text;
    Q_EMIT weekTextChanged(text);
}

void MainWindowState::setTotals(const std::array<QString, PublisherTable::Count> &countTexts,
                                const QString &totalSelected, const QString &detailText,
                                const QStringList &currentList)
{
    m_countTexts = countTexts;
    m_totalSelected = totalSelected;
    m_detailText = detailText;
    m_currentList = currentList;
    Q_EMIT totalsChanged();
}

} // namespace varnolt
