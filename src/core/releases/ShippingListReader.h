#pragma once

#include "core/mainwindow/PublisherTable.h"
#include "core/mainwindow/ReleaseRow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace varnolt {

class Session;

// How a loader turns field 3 of an item line into the price text.
enum class PriceRule {
    LeadingDollar,  // drop a leading "$", keep anything else whole (this and next week)
    FirstCharacter, // drop the first character, whatever it is (archived weeks)
};

// When a loader marks the title column as the lists' sort heading.
enum class SortHeadingStep {
    Late,  // all eight lists, after the rows are in
    Early, // lists 1 to 6 only, before the rows are added
};

// A distributor list file read into memory: the week caption (the first line in title case)
// and the rows of each publisher list in file order.
struct ShippingList
{
    QString weekCaption;
    std::array<QList<ReleaseRow>, PublisherTable::Count> rows; // by list-box number - 1

    // Reads the lines of a list file. No line is an error: empty lines are skipped, headings
    // route the item lines after them, item lines before the first routed heading are
    // dropped, a heading that routes nowhere ("Comics$Wizard") keeps the current list.
    static ShippingList parse(const QList<QStringView> &lines, PriceRule rule);

    static QString priceText(QStringView field, PriceRule rule);
};

// Reads the list file at path into the main window's eight lists, puts the caption into
// WeekText and copies it into PrintWindow.CurrentDate. The file is read and checked before
// anything changes: a missing or unreadable file returns false and leaves the lists, the
// caption and the sort headings exactly as they were.
bool ReadShippingList(Session &session, const QString &path, PriceRule rule,
                      SortHeadingStep step);

} // namespace varnolt
