#pragma once

#include "core/releases/PublisherTable.h"
#include "core/releases/ReleaseRows.h"

#include <QList>
#include <QString>

#include <array>

namespace varnolt {

// How a loader turns field 3 of an item line into the price text.
enum class PriceRule {
    LeadingDollar,  // drop a leading "$", keep anything else whole (this and next week)
    FirstCharacter, // drop the first character, whatever it is (archived weeks)
};

// A distributor list file read into memory: the week caption (the first line in title case)
// and the rows of each publisher list in file order.
struct ShippingList
{
    QString weekCaption;
    std::array<ReleaseRows, PublisherTable::Count> rows; // by list-box number - 1
    bool holdsNul = false; // a NUL byte stood in some line: binary data, not a list

    // Why the file read is not a weekly list, for the user ("it holds binary data ..."), or
    // empty when it is one: a weekly list is text whose first line reads "Shipping ... Week:"
    // (as the program writes "Shipping This Week: " and "Shipping Next Week: ").
    QString whyNotAWeeklyList() const { return whyNotAWeeklyList(weekCaption, holdsNul); }
    static QString whyNotAWeeklyList(QStringView firstLine, bool holdsNul);

    // Reads the lines of a list file. No line is an error (whyNotAWeeklyList() tells a file
    // that is no list at all): empty lines are skipped, headings
    // route the item lines after them, item lines before the first routed heading are
    // dropped, a heading that routes nowhere ("Comics$Wizard") keeps the current list.
    static ShippingList parse(const QList<QStringView> &lines, PriceRule rule);

    // Reads and parses the list file at path into *list. Returns false, with *error set, when
    // the file is missing or cannot be read; *list is left untouched then.
    static bool read(const QString &path, PriceRule rule, ShippingList *list,
                     QString *error = nullptr);

    static QString priceText(QStringView field, PriceRule rule);
};

} // namespace varnolt
