#include "core/common/TextOrder.h"

#include <algorithm>

namespace varnolt::TextOrder {

void sort(QStringList &texts)
{
    // A lambda rather than the function's address, so the comparison is inlined into the sort.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString &a, const QString &b) { return lessThan(a, b); });
}

} // namespace varnolt::TextOrder
