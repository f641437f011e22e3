#pragma once

#include <QByteArray>

namespace varnolt {

// What the RTF reader does with each control word and control symbol it knows. Words are
// matched exactly, as RTF spells them; every other word is passed over.
namespace RtfControlWords {

enum class Action {
    Ignore,
    Charset,      // \mac, \ansi, \pc, \pca
    AnsiCodePage, // \ansicpgN
    DefaultFont,
    FontTable,
    ColorTable,
    Destination, // a group whose content is not document text
    Font,
    FontSize,
    Bold,
    Italic,
    Underline, // value 1: \ulnone
    Outline,
    Shadow,
    Capitals,
    SmallCapitals,
    Expand,      // quarter points
    ExpandTwips, // twentieths of a point
    Foreground,
    Background,
    Plain,
    ParagraphDefaults,
    Alignment, // value: the alignment
    Unicode,
    UnicodeSkip,
    Character, // value: the Unicode character
    Binary,
};

struct Entry
{
    Action action = Action::Ignore;
    int value = 0;
};

// The entry of a word (without its backslash); Ignore for a word the reader does not use.
Entry lookup(const QByteArray &word);

} // namespace RtfControlWords
} // namespace varnolt
