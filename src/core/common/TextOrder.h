#pragma once

#include <QString>
#include <QStringList>

namespace varnolt {

// The program's one order of texts, for every list that sorts by text (keyword lists, stored
// ticks, the plain pull list, item codes, the Current Selections list): ignoring case first,
// then exactly, so that it is strict and every sort of the same texts gives the same result.
namespace TextOrder {

// Inline: it runs inside every sort of thousands of texts.
inline bool lessThan(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// Sorts ascending by lessThan(); texts that are equal in every way keep their order.
void sort(QStringList &texts);

} // namespace TextOrder
} // namespace varnolt
