#pragma once

#include "core/releases/TitleSort.h"

#include <QObject>

#include <cstdint>
#include <vector>

namespace varnolt {

class MainWindowState;

// The rows of the eight publisher lists in ascending title order (case-folded title, then the
// exact title, then list and row), so that the recount and the week snapshots produce their
// sorted title lists with one walk instead of a sort at every tick.
//
// Rebuilt lazily after rows were set, added or removed in any list; ticks do not change the
// order and keep it valid.
class TitleOrder : public QObject
{
    Q_OBJECT

public:
    // A row: list is the list-box number (1..8).
    using Ref = TitleSort::Ref;

    explicit TitleOrder(MainWindowState &main, QObject *parent = nullptr);

    const std::vector<Ref> &rows();

private:
    void invalidate() { m_valid = false; }
    void rebuild();

    MainWindowState &m_main;
    std::vector<Ref> m_rows;
    bool m_valid = false;
};

} // namespace varnolt
