#pragma once

#include <QByteArray>

namespace varnolt {

class RtfStream;

// The RTF tokenizer: control words, control symbols, hex escapes and plain-text labels read
// from a stream, and whole groups skipped. Nothing here reports malformed input: each
// operation reads what it can and returns, always consuming at least one byte unless the
// stream is at its end, so a caller that loops until the end always gets there.
namespace RtfModule {

// A to Z and a to z.
bool rtfIsAlpha(char c);
// 0 to 9 and "-" (a minus sign anywhere in a parameter run).
bool rtfIsNumeric(char c);

// Reads the token after a backslash into word and parameter:
// - a control word: word = its letters, parameter = the number after them (saturated to
//   32 bits; 1 when there is none); a blank delimiter is consumed, any other given back;
// - a hex escape: word = "'", parameter = the value of the next two characters;
// - a control symbol: word = the character, parameter left as it was.
// At the end of the stream word is "" and parameter 1.
void rtfParseCommand(RtfStream &stream, QByteArray &word, qint32 &parameter);

// Plain text up to ";" (consumed, not part of it), up to a backslash or a brace (given back),
// or to the end of the stream. Bytes are returned as they stand.
QByteArray rtfParseLabel(RtfStream &stream);

// Skips the rest of a group whose opening brace was just read, up to and including its
// closing brace (or to the end of the stream). Escaped braces do not count, and the binary
// data after "\binN" is passed over unread (never backwards, never past the end).
void rtfIgnoreGroup(RtfStream &stream);

} // namespace RtfModule
} // namespace varnolt
