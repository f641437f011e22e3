/*
 * Reads the week's date and the two list links from the distributor's page by plain text search.
 * The date comes from the first `.txt">` anchor and this week's link from its marker, and next
 * week's link is searched from a position tied to this week's. read then checks the links with
 * isSafeLink and the date's length, keeping only the first problem as the error. The date and both
 * links are returned even when the page is unusable.
 */
#include "core/updates/ShippingListPage.h"

namespace varnolt::ShippingListPage {

namespace {

constexpr qsizetype MaxDateLength = 100;
// isSafeLink rejects longer links, and read rejects dates longer than MaxDateLength.
constexpr qsizetype MaxLinkLength = 200;

Link findLink(const QString &html, QStringView marker, qsizetype from)
{
    Link link;
    // qMax turns a negative start into 0, so the search then begins at the page's start.
    const qsizetype start = html.indexOf(marker, qMax<qsizetype>(from, 0), Qt::CaseInsensitive);
    if (start < 0)
        return link;
    // The link ends at the first ".txt" after the marker, whatever lies between; with no ".txt"
    // the marker alone counts as not found.
    const qsizetype txtAt = html.indexOf(u".txt", start, Qt::CaseInsensitive);
    if (txtAt < 0)
        return link;
    link.start = start;
    link.txtAt = txtAt;
    // The +4 takes in ".txt" itself: a marker at 10 and ".txt" at 40 give a text of 34 characters.
    link.text = html.mid(start, txtAt - start + 4);
    return link;
}

} // namespace

QString decode(const QByteArray &body)
{
    // Each byte maps to exactly one character, so no byte is lost or rejected.
    return QString::fromLatin1(body);
}

QString shippingDate(const QString &html)
{
    static const QString anchorEnd = QStringLiteral(".txt\">");
    const qsizetype at = html.indexOf(anchorEnd, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    const qsizetype from = at + anchorEnd.size();
    const qsizetype to = html.indexOf(u"</a>", from, Qt::CaseInsensitive);
    // With no closing "</a>", mid with -1 takes the rest of the page; read then rejects a date
    // over MaxDateLength.
    QString date = html.mid(from, to < 0 ? -1 : to - from);
    // One pass each; QString::replace never rescans what it put in, so "   " stays "  ".
    date.replace(u'\n', u'\r');
    // After the first pass every line end is "\r", so a "\r\n" becomes two blanks here, which the
    // next step halves to one.
    date.replace(u'\r', u' ');
    date.replace(QStringLiteral("  "), QStringLiteral(" "));
    return date.trimmed();
}

Link findShippingLink(const QString &html)
{
    return findLink(html, u"shipping/shipping_", 0);
}

Link findExpectedLink(const QString &html, qsizetype from)
{
    return findLink(html, u"shipping/expected_", from);
}

bool isSafeLink(const QString &link)
{
    // Forbidding "//" rules out an empty segment, and a leading "/" rules out an absolute path.
    if (link.isEmpty() || link.size() > MaxLinkLength || link.contains(QStringLiteral(".."))
        || link.contains(QStringLiteral("//")) || link.startsWith(u'/'))
        return false;
    // Characters such as "?", "#", ":" and "%" fall outside this set, so a link can carry no
    // query, fragment, scheme or escape.
    for (const QChar c : link) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
                             || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-' || u == u'.'
                             || u == u'/';
        if (!allowed)
            return false;
    }
    return true;
}

Contents read(const QString &html, ExpectedSearch search)
{
    Contents contents;
    contents.shippingDate = shippingDate(html);
    const Link shipping = findShippingLink(html);
    Link expected;
    if (shipping.found()) {
        // Either start point means a next-week link placed before this week's link on the page is
        // never found.
        expected = findExpectedLink(
            html, search == ExpectedSearch::AfterShippingLink ? shipping.txtAt : shipping.start);
    }

    // The checks run in this order and only the first failure is kept, so a page missing both
    // links reports this week's.
    if (!shipping.found() || !isSafeLink(shipping.text))
        contents.error = QStringLiteral("The distributor's page has no usable link to this week's list.");
    else if (!expected.found() || !isSafeLink(expected.text))
        contents.error = QStringLiteral("The distributor's page has no usable link to next week's list.");
    else if (contents.shippingDate.isEmpty() || contents.shippingDate.size() > MaxDateLength)
        contents.error = QStringLiteral("The distributor's page does not show this week's date.");
    // The links are filled in even when an error was set.
    contents.shippingLink = shipping.text;
    contents.expectedLink = expected.text;
    return contents;
}

} // namespace varnolt::ShippingListPage
