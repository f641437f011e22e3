/*
 * Formats one pull-list line from a row's title, code and price in one of four layouts. The
 * row-table overload builds the same text into a single reserved string.
 */
#include "core/output/ItemLine.h"

#include "core/releases/ReleaseRow.h"
#include "core/releases/ReleaseRows.h"

namespace varnolt {

QString itemLine(const ReleaseRow &row, ItemLayout layout)
{
    switch (layout) {
    case ItemLayout::Title: return row.title;
    case ItemLayout::WithPrice: return row.title + QStringLiteral(", $") + row.price;
    case ItemLayout::WithCode: return row.title + QStringLiteral(", ") + row.code;
    case ItemLayout::WithPriceAndCode: return row.title + QStringLiteral(", ") + row.code + QStringLiteral(", $") + row.price;
    }
    // Reached only for a value outside the four layouts.
    return row.title;
}

QString itemLine(const ReleaseRows &rows, qsizetype i, ItemLayout layout)
{
    if (layout == ItemLayout::Title)
        return rows.titleText(i);
    const bool withCode = layout == ItemLayout::WithCode || layout == ItemLayout::WithPriceAndCode;
    const bool withPrice = layout == ItemLayout::WithPrice || layout == ItemLayout::WithPriceAndCode;
    QString line;
    // ", " counts as 2 and ", $" as 3: title "Hellboy" (7), code "X1" (2) and price "3.99" (4)
    // give 7+4+7 = 18, the length of "Hellboy, X1, $3.99".
    line.reserve(rows.title(i).size() + (withCode ? rows.code(i).size() + 2 : 0)
                 + (withPrice ? rows.price(i).size() + 3 : 0));
    line.append(rows.title(i));
    if (withCode)
        line.append(u", ").append(rows.code(i));
    if (withPrice)
        line.append(u", $").append(rows.price(i));
    return line;
}

} // namespace varnolt
