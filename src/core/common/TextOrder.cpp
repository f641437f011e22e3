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
    std::stable_sort(texts.begin(), texts.end(), &lessThan);
}

} // namespace varnolt::TextOrder
