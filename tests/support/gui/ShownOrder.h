#pragma once

#include <QStringList>

class QTextEdit;

namespace varnolt::test {

// The words of a shown text's own sentences that a reader does not meet left to right in their
// order, as Qt has laid the text out: each word of three letters or more that stands outside
// every isolate (a word of the program's, not of a name set apart), taken from its first
// letter's right edge to its last letter's left edge, where no neighbour's direction can move
// the measure. A word shown backwards, or before the word that comes before it, is listed.
// Empty when the text reads as written; the text must have been laid out (shown).
QStringList wordsNotShownInOrder(const QTextEdit &text);

} // namespace varnolt::test
