#include "core/output/ItemLine.h"

#include "core/releases/ReleaseRow.h"
#include "core/releases/ReleaseRows.h"

#include <algorithm>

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

namespace {

bool withCode(ItemLayout layout)
{
    return layout == ItemLayout::WithCode || layout == ItemLayout::WithPriceAndCode;
}

bool withPrice(ItemLayout layout)
{
    return layout == ItemLayout::WithPrice || layout == ItemLayout::WithPriceAndCode;
}

QChar *put(QChar *out, QStringView text)
{
    return std::copy(text.begin(), text.end(), out);
}

} // namespace

QString itemLine(const ReleaseRows &rows, qsizetype i, ItemLayout layout)
{
    if (layout == ItemLayout::Title)
        return rows.titleText(i);
    QString line(itemLineSize(rows, i, layout), Qt::Uninitialized);
    writeItemLine(line.data(), rows, i, layout);
    return line;
}

qsizetype itemLineSize(const ReleaseRows &rows, qsizetype i, ItemLayout layout)
{
    return rows.title(i).size() + (withCode(layout) ? rows.code(i).size() + 2 : 0)
           + (withPrice(layout) ? rows.price(i).size() + 3 : 0);
}

QChar *writeItemLine(QChar *out, const ReleaseRows &rows, qsizetype i, ItemLayout layout)
{
    out = put(out, rows.title(i));
    if (withCode(layout))
        out = put(put(out, u", "), rows.code(i));
    if (withPrice(layout))
        out = put(put(out, u", $"), rows.price(i));
    return out;
}

} // namespace varnolt
