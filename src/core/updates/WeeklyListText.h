#pragma once

#include <QByteArray>
#include <QString>

namespace varnolt {

// A downloaded weekly list turned into the text stored as "shipping.txt" or "expected.txt":
// the prefix ("Shipping This Week: " or "Shipping Next Week: ") followed by everything after
// the body's first " Week: ". The bytes are kept as received (no encoding is assumed).
namespace WeeklyListText {

inline constexpr char ThisWeekPrefix[] = "Shipping This Week: ";
inline constexpr char NextWeekPrefix[] = "Shipping Next Week: ";

// The largest list body accepted; a real week is a few hundred kilobytes.
inline constexpr qint64 MaxListBytes = 8 * 1024 * 1024;

struct Result
{
    QByteArray text;  // the file content, ending in a line end
    QString error;    // empty when the body is a list

    bool ok() const { return error.isEmpty(); }
};

// Turns a list body into the stored text. A body counts as a list only when it holds
// " Week: " (any case), at least one item line (code, tab, title) after it and no NUL byte,
// and is no larger than MaxListBytes; anything else gives an error for the user and no text.
// Every line after " Week: " is kept, also when " Week: " occurs again further down.
Result fromBody(const QByteArray &body, const char *prefix);

} // namespace WeeklyListText
} // namespace varnolt
