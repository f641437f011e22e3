#pragma once

#include <QString>

namespace varnolt {

// One row of the find window's results: where a title stood when the search ran. The list
// may change afterwards (a week switch, an archive, a reload), so a result is checked again
// before it is used (TitleSearch::locate).
struct FindResult
{
    QString title;   // the title as it stood in the list (column 0)
    int listBox = 0; // the publisher list that held it, 1..8 (ListBox1..ListBox8)
    int row = -1;    // its row in that list's model (file order) at search time
    QString code;    // its item code, to tell apart equal titles when the row has moved

    // Column 1 of the result row: "ListBox1".."ListBox8".
    QString listBoxName() const { return QStringLiteral("ListBox%1").arg(listBox); }

    friend bool operator==(const FindResult &, const FindResult &) = default;
};

} // namespace varnolt
