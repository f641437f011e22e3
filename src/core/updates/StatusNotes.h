#pragma once

#include <QByteArray>
#include <QString>

namespace varnolt {

// The maker's data-file status notes: plain text in which "**" marks a paragraph break.
namespace StatusNotes {

// The largest notes body accepted.
inline constexpr qint64 MaxNotesBytes = 256 * 1024;

// The text to show: the body decoded (UTF-8, else Latin-1), every "**" (left to right, never
// overlapping) turned into an empty line between paragraphs, line ends made "\n". No other
// markup is known; the text is shown as plain text.
QString text(const QByteArray &body);

} // namespace StatusNotes
} // namespace varnolt
