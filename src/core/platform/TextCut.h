#pragma once

#include <QByteArrayView>
#include <QString>

namespace varnolt {

// Cutting text to a limit without parting a character, for the places where the system or a
// format counts (a thread's name, a file's name, a calendar line) and where a shown text is cut
// short.

// The length of the longest start of utf8 that is at most maxBytes long and does not end
// inside a UTF-8 character: maxBytes, less the first bytes of a character that the limit
// would cut. Bytes that are not UTF-8 there (more than three continuation bytes in a row) are
// cut at maxBytes, as no character can be parted.
qsizetype utf8CutLength(QByteArrayView utf8, qsizetype maxBytes);

inline QByteArray utf8Cut(QByteArrayView utf8, qsizetype maxBytes)
{
    return utf8.first(utf8CutLength(utf8, maxBytes)).toByteArray();
}

// The first count characters of text, a character outside the Basic Multilingual Plane (two
// UTF-16 units) counted once and never parted.
QString leftCharacters(const QString &text, qsizetype count);

} // namespace varnolt
