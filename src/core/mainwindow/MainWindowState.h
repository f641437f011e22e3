#pragma once

#include "core/mainwindow/ReleaseListModel.h"
#include "core/releases/PublisherTable.h"

#include <QObject>
#include <QRect>

#include <array>
#include <memory>

namespace varnolt {

struct ShippingList;

// When a loader marks the title column as the lists' sort heading.
enum class SortHeadingStep {
    Late,  // all eight lists, after the rows are in
    Early, // lists 1 to 6 only, before the rows are added
};

// What the main window shows and remembers, without the widgets: the eight publisher lists,
// the week caption, the four hidden week flags and the window's frame. The window binds its
// controls to this object; the loaders write it. The recount's figures are the selection
// engine's (SelectionState).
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

    // Shows a list file read into memory: its caption in WeekText and its rows in the eight
    // lists, with the title column marked as sort heading at the given step.
    void showList(ShippingList list, SortHeadingStep step);

    // Week flags (hidden check boxes): loaded since start or since an archive was shown,
    // and which week is on screen. All false at creation.
    bool twLoaded = false;
    bool nwLoaded = false;
    bool twPressed = false;
    bool nwPressed = false;

    // Whether this week or next week is on screen (false before the first load and while an
    // archived week is shown).
    bool weekShown() const { return twPressed || nwPressed; }

    // The window's frame as it stands (kept current by the window): Width, Height, Top, Left.
    QRect geometry{0, 0, DefaultWidth, DefaultHeight};

Q_SIGNALS:
    void weekTextChanged(const QString &text);

private:
    std::array<std::unique_ptr<ReleaseListModel>, PublisherTable::Count> m_lists;
    QString m_weekText = NoDataText;
};

} // namespace varnolt
