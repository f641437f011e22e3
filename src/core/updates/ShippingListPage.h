#pragma once

#include <QByteArray>
#include <QString>

namespace varnolt {

// Reading the distributor's page: this week's date (the anchor text of the first link to a
// ".txt" file) and the links to this week's and next week's list files. Pure functions on
// the page text; every search ignores case.
namespace ShippingListPage {

// The page body as text: the page is ISO Latin-1, one character per byte.
QString decode(const QByteArray &body);

// This week's date: the text after the first `.txt">` up to the next "</a>", with line ends
// turned into blanks, each pair of blanks halved once and the ends trimmed. Empty when the
// page holds no such link.
QString shippingDate(const QString &html);

// A list link found on the page: the text from "shipping/shipping_" (or
// "shipping/expected_") through the first ".txt" after it, with the 0-based positions of its
// start and of that ".txt". start is -1 when the page holds no such link.
struct Link
{
    QString text;
    qsizetype start = -1;
    qsizetype txtAt = -1;

    bool found() const { return start >= 0; }
};

Link findShippingLink(const QString &html);
// Next week's link, searched from position from (0-based).
Link findExpectedLink(const QString &html, qsizetype from);

// Whether a link may be fetched: a short relative path of letters, digits, "_", "-", "." and
// "/", with no ".." and no empty segment, so it cannot leave the site root or carry a query.
bool isSafeLink(const QString &link);

// Where the search for next week's link starts: the weekly check starts at the ".txt" that
// ends this week's link, the download where this week's link begins.
enum class ExpectedSearch { AfterShippingLink, FromShippingLink };

// All three things the update windows need from a page, or an error text for the user.
struct Contents
{
    QString shippingDate;
    QString shippingLink;
    QString expectedLink;
    QString error; // empty when the page is usable

    bool ok() const { return error.isEmpty(); }
};

// A page is usable when it yields a date of at most a line's length and two safe links.
Contents read(const QString &html, ExpectedSearch search);

} // namespace ShippingListPage
} // namespace varnolt
