#pragma once

#include <QByteArrayList>

namespace varnolt::test::LibicalParses {

// What the program hands libical's parser. A test program that uses this module replaces
// libical's icalparser_parse_string with a wrapper that passes every call through and, while
// recording, keeps a copy of each text it was given.

// From now on, keeps every text handed to the parser (forgetting those kept before).
void record();
// Stops keeping texts.
void stop();
// The texts kept, in the order they were parsed.
QByteArrayList texts();

} // namespace varnolt::test::LibicalParses
