#include "core/output/ItemLine.h"

#include "core/releases/ReleaseRow.h"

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

} // namespace varnolt
