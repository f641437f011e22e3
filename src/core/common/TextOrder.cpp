#include "core/common/TextOrder.h"

#include <algorithm>

namespace varnolt::TextOrder {

bool lessThan(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

void sort(QStringList &texts)
{
    // A lambda rather than the function's address, so the comparison is inlined into the sort.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString &a, const QString &b) { return lessThan(a, b); });
}

} // namespace varnolt::TextOrder
