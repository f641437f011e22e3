#pragma once

#include <QString>

namespace varnolt {

// Text from outside (a file's name, a path, a server's reply) as it goes into one of the
// program's sentences. A right-to-left override in a file's name would otherwise turn the rest
// of the sentence backwards.

// Whether the text holds a character that can turn the text around it: a right-to-left letter
// (bidi classes R and AL), an Arabic digit (AN), or a mark or control of direction (U+200E,
// U+200F, U+061C, U+202A to U+202E, U+2066 to U+2069).
bool turnsText(const QString &text);

// A text that can turn the sentence around it, set apart: between FIRST STRONG ISOLATE
// (U+2068) and POP DIRECTIONAL ISOLATE (U+2069), so that its direction reaches no further than
// itself. Its own isolates are balanced first, as a pop closes the nearest open isolate: a pop
// that opens nothing is dropped, and one left open is closed, so ours ends exactly at the
// text's end. A paragraph break ends every mark, so the isolate is closed before each break in
// the text and opened again after it. Any other text is given back as it is (empty for empty):
// the marks would change how it looks and what a copy of it holds, and nothing else.
QString isolated(const QString &text);

// A name in the program's quotation marks, isolated: “name”.
QString quoted(const QString &name);

} // namespace varnolt
