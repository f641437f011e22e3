/*
 * Builds a row from its three texts. The folded title and cents are taken from title and price
 * before those are moved in.
 */
#include "core/releases/ReleaseRow.h"

#include "core/platform/Val.h"

namespace varnolt {

ReleaseRow ReleaseRow::make(QString title, QString code, QString price)
{
    ReleaseRow row;
    row.foldedTitle = title.toCaseFolded();
    row.priceCents = PriceCents(price);
    row.title = std::move(title);
    row.code = std::move(code);
    row.price = std::move(price);
    return row;
}

} // namespace varnolt
