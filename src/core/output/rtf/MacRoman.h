#pragma once

#include <optional>

namespace varnolt::MacRoman {

// The code of a Unicode character in the Macintosh (Mac OS Roman) character set, or nothing
// when the set has no such character. Codes 0 to 127 are ASCII.
std::optional<unsigned char> fromUnicode(char32_t c);

// The Unicode character of a code of the Macintosh character set; every code has one.
char32_t toUnicode(unsigned char code);

} // namespace varnolt::MacRoman
