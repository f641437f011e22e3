#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

namespace varnolt {

// The fixed addresses behind the Links menu.
namespace AppLinks {

inline const QString AuthorAddress = QStringLiteral("tobrin@brackmoor.com");

// The web page that a Links item opens: the maker's home page, the distributor's site (both
// build settings) or a publisher's or collector's site. Empty for any other item name,
// including LinksEmailTobrin (see authorMail).
QUrl linkFor(QStringView itemName);

// The "Email Tobrin..." link: a new message to the author whose subject is
// "Varnolt v" + shortVersion + "...".
QUrl authorMail(const QString &shortVersion);

} // namespace AppLinks
} // namespace varnolt
