#pragma once

#include <QString>

namespace varnolt {

// One row of a publisher list: the name-cased title (carrying the tick), the distributor's
// item code and the price text without "$".
struct ReleaseRow
{
    QString title;
    QString code;
    QString price;
    bool ticked = false;

    // Derived from title and price by make() and ReleaseRows::row().
    QString foldedTitle; // title.toCaseFolded()
    qint64 priceCents = 0; // PriceCents(price): never negative, capped

    static ReleaseRow make(QString title, QString code, QString price);
};

} // namespace varnolt

// Only QStrings and plain values: a QList of rows may move them as bytes when it grows.
Q_DECLARE_TYPEINFO(varnolt::ReleaseRow, Q_RELOCATABLE_TYPE);
