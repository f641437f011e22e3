#pragma once

#include "core/mainwindow/PublisherTable.h"
#include "core/mainwindow/ReleaseListModel.h"

#include <QObject>
#include <QRect>
#include <QStringList>

#include <array>
#include <memory>

namespace varnolt {

// What the main window shows and remembers, without the widgets: the eight publisher lists,
// the week caption, the count lines and totals texts, the Current Selections list and the
// four hidden week flags. The window binds its controls to this object; the loaders and the
// selection engine write it.
class MainWindowState : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultWidth = 688;
    static constexpr int DefaultHeight = 564;
    static inline const QString NoDataText = QStringLiteral("No data files installed");

    explicit MainWindowState(QObject *parent = nullptr);

    // ListBox1..ListBox8 by list-box number (1..8).
    ReleaseListModel &listBox(int number) { return *m_lists.at(number - 1); }
    const ReleaseListModel &listBox(int number) const { return *m_lists.at(number - 1); }

    const QString &weekText() const { return m_weekText; }
    void setWeekText(const QString &text);

    // Count line of list-box number n (1..8): DHtext, DCtext, ... by the publisher table.
    const QString &countText(int listBox) const { return m_countTexts.at(listBox - 1); }
    const QString &totalSelected() const { return m_totalSelected; }
    const QString &detailText() const { return m_detailText; }
    // The rows of CurrentList.ListBox1: one ticked title per ticked row, sorted.
    const QStringList &currentList() const { return m_currentList; }
    // Replaces every text the recount writes, then emits totalsChanged() once.
    void setTotals(const std::array<QString, PublisherTable::Count> &countTexts,
                   const QString &totalSelected, const QString &detailText,
                   const QStringList &currentList);

    // Week flags (hidden check boxes): loaded since start or since an archive was shown,
    // and which week is on screen. All false at creation.
    bool twLoaded = false;
    bool nwLoaded = false;
    bool twPressed = false;
    bool nwPressed = false;

    // The window's frame as it stands (kept current by the window): Width, Height, Top, Left.
    QRect geometry{0, 0, DefaultWidth, DefaultHeight};

Q_SIGNALS:
    void weekTextChanged(const QString &text);
    void totalsChanged();

private:
    std::array<std::unique_ptr<ReleaseListModel>, PublisherTable::Count> m_lists;
    QString m_weekText = NoDataText;
    std::array<QString, PublisherTable::Count> m_countTexts;
    QString m_totalSelected;
    QString m_detailText;
    QStringList m_currentList;
};

} // namespace varnolt
