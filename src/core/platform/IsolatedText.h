#pragma once

#include <QString>

namespace varnolt {

// Text from outside (a file's name, a path, a server's reply) as it goes into one of the
// program's sentences. A right-to-left override in a file's name would otherwise turn the rest
// of the sentence backwards.

// The text between FIRST STRONG ISOLATE (U+2068) and POP DIRECTIONAL ISOLATE (U+2069), so that
// its direction marks reach no further than itself. Its own isolates are balanced first, as a
// pop closes the nearest open isolate: a pop that opens nothing is dropped, and one left open is
// closed, so ours ends exactly at the text's end. A paragraph break ends every mark, so the
// isolate is closed before each break in the text and opened again after it. Empty for an empty
// text.
QString isolated(const QString &text);

// A name in the program's quotation marks, isolated: “name”.
QString quoted(const QString &name);

} // namespace varnolt
