#include "core/output/rtf/RtfControlWords.h"

#include <QHash>

#include <utility>

namespace varnolt::RtfControlWords {

namespace {

const QHash<QByteArray, Entry> &table()
{
    // A function-local static is initialised once, on the first call, and the language makes that
    // initialisation thread-safe.
    static const QHash<QByteArray, Entry> words = [] {
        QHash<QByteArray, Entry> w;
        for (const char *word : {"mac", "ansi", "pc", "pca"})
            w.insert(word, {Action::Charset});
        w.insert("ansicpg", {Action::AnsiCodePage});
        w.insert("deff", {Action::DefaultFont});
        w.insert("fonttbl", {Action::FontTable});
        w.insert("colortbl", {Action::ColorTable});
        // Words whose groups carry no document text; "*" is the control symbol that marks an
        // optional destination.
        for (const char *word :
             {"*", "stylesheet", "info", "pict", "object", "objdata", "header", "headerl",
              "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
              "annotation", "atnid", "atnauthor", "fldinst", "listtable", "listoverridetable",
              "revtbl", "rsidtbl", "filetbl", "xmlnstbl", "themedata", "colorschememapping",
              "datastore", "latentstyles", "generator", "pgdsctbl", "nonshppict", "pn",
              "pntxta", "pntxtb", "xe", "tc", "txe", "bkmkstart", "bkmkend", "private"})
            w.insert(word, {Action::Destination});
        w.insert("f", {Action::Font});
        w.insert("fs", {Action::FontSize});
        w.insert("b", {Action::Bold});
        w.insert("i", {Action::Italic});
        for (const char *word :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhair", "ulhwave",
              "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
              "ululdbwave", "ulw", "ulwave"})
            w.insert(word, {Action::Underline});
        w.insert("ulnone", {Action::Underline, 1});
        w.insert("outl", {Action::Outline});
        w.insert("shad", {Action::Shadow});
        w.insert("caps", {Action::Capitals});
        w.insert("scaps", {Action::SmallCapitals});
        w.insert("expnd", {Action::Expand});
        w.insert("expndtw", {Action::ExpandTwips});
        w.insert("cf", {Action::Foreground});
        w.insert("cb", {Action::Background});
        w.insert("highlight", {Action::Background});
        w.insert("plain", {Action::Plain});
        w.insert("pard", {Action::ParagraphDefaults});
        w.insert("ql", {Action::Alignment, 1});
        w.insert("qc", {Action::Alignment, 2});
        w.insert("qr", {Action::Alignment, 3});
        // Justified (\qj) and distributed (\qd) share 4; RtfEditField::setState() turns any
        // alignment outside 0 to 3 into 1.
        w.insert("qj", {Action::Alignment, 4});
        w.insert("qd", {Action::Alignment, 4});
        w.insert("u", {Action::Unicode});
        w.insert("uc", {Action::UnicodeSkip});
        w.insert("bin", {Action::Binary});
        // The field ends its lines with carriage returns.
        for (const char *word : {"par", "line", "sect", "page", "row", "\r", "\n"})
            w.insert(word, {Action::Character, '\r'});
        for (const char *word : {"tab", "cell"})
            w.insert(word, {Action::Character, '\t'});
        // Control symbols for the three escaped characters and named typographic characters, each
        // mapped to the character it stands for.
        const std::pair<const char *, int> characters[] = {
            {"\\", '\\'},         {"{", '{'},             {"}", '}'},
            {"~", 0x00A0},        {"_", 0x2011},          {"emdash", 0x2014},
            {"endash", 0x2013},   {"bullet", 0x2022},     {"lquote", 0x2018},
            {"rquote", 0x2019},   {"ldblquote", 0x201C},  {"rdblquote", 0x201D},
            {"emspace", 0x2003},  {"enspace", 0x2002},    {"qmspace", 0x2005},
        };
        for (const auto &[word, character] : characters)
            w.insert(word, {Action::Character, character});
        return w;
    }();
    return words;
}

} // namespace

Entry lookup(const QByteArray &word)
{
    // QHash::value() gives a default-constructed Entry, Ignore with value 0, for a missing word.
    return table().value(word);
}

} // namespace varnolt::RtfControlWords
