#pragma once

#include <QString>

namespace varnolt {

struct ReleaseRow;
class ReleaseRows;

// The four layouts of a pull-list line. Cell texts are joined as they stand: no trimming, no
// number formatting; ", $" puts back the dollar sign the loader took off the price.
enum class ItemLayout {
    Title,           // title
    WithPrice,       // title, $price
    WithCode,        // title, code
    WithPriceAndCode // title, code, $price
};

QString itemLine(const ReleaseRow &row, ItemLayout layout);
// The same for row i of rows.
QString itemLine(const ReleaseRows &rows, qsizetype i, ItemLayout layout);

} // namespace varnolt
