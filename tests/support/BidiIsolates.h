#pragma once

#include <QList>
#include <QString>

namespace varnolt::test {

// A text as the Unicode bidi algorithm parts it into isolates (UAX #9, BD9): an isolate runs
// from its initiator (LRI, RLI, FSI) to the pop (PDI) that matches it, or to its paragraph's
// end when none does; a pop closes the nearest isolate still open, and one that finds none
// open closes nothing. Whatever direction marks an isolate holds end with it.

// Whether each UTF-16 unit of text stands outside every isolate (an initiator and its pop
// belong to their isolate).
QList<bool> outsideIsolatesMask(const QString &text);

// The units of text that stand outside every isolate: of a sentence that sets each name apart,
// its own words alone, with nothing of a name that could turn them around.
QString outsideIsolates(const QString &text);

} // namespace varnolt::test
