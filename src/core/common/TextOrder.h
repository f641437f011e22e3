#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace varnolt {

// The program's order of texts, for every list that sorts by text (keyword lists, stored
// ticks, the plain pull list, item codes, the Current Selections list, find results): ignoring
// case first, then exactly, so that it is strict and every sort of the same texts gives the
// same result. Release titles in the lists and the recount sort by their kept fold keys
// instead (compareFolded() in core/releases/TitleFold.h).
namespace TextOrder {

// Below, equal or above zero. Inline: it runs inside every sort of thousands of texts.
inline int compare(QStringView a, QStringView b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded : a.compare(b);
}

inline bool lessThan(const QString &a, const QString &b)
{
    return compare(a, b) < 0;
}

// Sorts ascending by lessThan(); texts that are equal in every way keep their order.
void sort(QStringList &texts);

} // namespace TextOrder
} // namespace varnolt
