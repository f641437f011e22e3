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
    return row.title;
}

QString itemLine(const ReleaseRows &rows, qsizetype i, ItemLayout layout)
{
    if (layout == ItemLayout::Title)
        return rows.titleText(i);
    const QStringView title = rows.title(i);
    const QStringView code = rows.code(i);
    const QStringView price = rows.price(i);
    const bool withCode = layout == ItemLayout::WithCode || layout == ItemLayout::WithPriceAndCode;
    const bool withPrice = layout == ItemLayout::WithPrice || layout == ItemLayout::WithPriceAndCode;
    QString line;
    line.reserve(title.size() + (withCode ? code.size() + 2 : 0) + (withPrice ? price.size() + 3 : 0));
    line.append(title);
    if (withCode)
        line.append(u", ").append(code);
    if (withPrice)
        line.append(u", $").append(price);
    return line;
}

} // namespace varnolt
