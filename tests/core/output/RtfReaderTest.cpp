/*
 * Checks RtfReader against documents from several sources: its own RtfWriter output read back, the
 * writer's golden files, whole pull lists saved through PullListFixture under every layout
 * setting, documents from pandoc, a word processor and a Mac text editor, and small hand-written
 * documents for decoding, styles, nesting and refusals. Most tests read into an RtfEditField and
 * compare its text, and the describeRuns rendering of its style runs, against expected strings.
 * Round trips pass the source field through asReadBack before comparing. Refusal tests also check
 * that the target keeps its earlier text and that errorString carries the message.
 */
#include "core/output/SavePullList.h"
#include "core/output/rtf/RtfEditField.h"
#include "core/output/rtf/RtfReader.h"
#include "core/output/rtf/RtfWriter.h"
#include "support/OddFiles.h"
#include "support/PullListFixture.h"
#include "support/RtfRuns.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace varnolt::test {
namespace {

// Reads document into a fresh field; the field's text, or "<refused>" when the reader said no.
QString readText(const QByteArray &document, RtfEditField *into = nullptr)
{
    RtfEditField own;
    // A caller may pass its own field so it can inspect the runs afterwards, as DeepNesting does;
    // otherwise a local field is used and only its text leaves the function.
    RtfEditField &field = into ? *into : own;
    RtfReader reader;
    // Returning a marker instead of the text lets one comparison tell a refusal apart from an
    // empty or partial read.
    if (!reader.read(document, field))
        return QStringLiteral("<refused>");
    return field.text();
}

QByteArray written(const RtfEditField &field)
{
    RtfWriter writer;
    writer.setExportFolderItem(QStringLiteral("/unused"));
    // The field hands its content to the writer, and document() returns the RTF bytes from memory;
    // nothing here reads the folder path back.
    field.exportTo(writer);
    return writer.document();
}

// The field as it reads back: the writer writes the default alignment as left.
QString asReadBack(const RtfEditField &field)
{
    RtfEditField copy;
    qsizetype at = 0;
    // The field is rebuilt run by run, so each run keeps its length and position and only an
    // alignment of 0 becomes 1. For example, a 5-character run at offset 0 with alignment 0 comes
    // out as the same 5 characters shown as a1 by describeRuns.
    for (const RtfEditField::Run &run : field.runs()) {
        CharStyle style = run.style;
        if (style.alignment == 0)
            style.alignment = 1;
        copy.append(field.text().mid(at, run.length), style);
        // The runs are taken in order and their lengths summed, so this relies on them covering
        // the text back to back from offset 0.
        at += run.length;
    }
    return describeRuns(copy);
}

// --- What the writer writes reads back the same --------------------------------------------

struct RoundTripCase
{
    // name becomes the instantiated test's suffix; fill builds the source field that is written
    // and then read back.
    const char *name;
    std::function<void(RtfEditField &)> fill;
};

class RtfRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(RtfRoundTrip, ReadsBackTheSameTextAndStyles)
{
    RtfEditField source;
    GetParam().fill(source);
    // The source goes through the writer first, so a fault in either the writer or the reader
    // shows up as a mismatch below.
    const QByteArray document = written(source);

    RtfEditField field;
    // These are the fonts the reader treats as installed; every font the cases set is among them,
    // so Courier and Zapfino come back under their own names instead of a fallback.
    RtfReader reader({QStringLiteral("Times"), QStringLiteral("Courier"), QStringLiteral("Zapfino"),
                      QStringLiteral("Geneva")});
    // ASSERT ends the case on a refusal and prints errorString, since comparing an untouched field
    // would tell nothing more.
    ASSERT_TRUE(reader.read(document, field)) << reader.errorString().toStdString();
    EXPECT_EQ(field.text(), source.text());
    // Because styles are compared through asReadBack, a source run with alignment 0 must read back
    // as a1.
    EXPECT_EQ(describeRuns(field), asReadBack(source));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfRoundTrip,
    ::testing::Values(
        RoundTripCase{"OneStyle",
                      [](RtfEditField &f) {
                          // Carriage returns are the field's line ends, as the expected strings
                          // throughout show; the é checks text outside ASCII.
                          f.setText(QStringLiteral("Reader's Pull List For 01-02-2008.\r\r"
                                                   "Caf\u00E9 Tales #2, $3.50\rSample #1, $2.99\r"));
                      }},
        RoundTripCase{"EmptyField", [](RtfEditField &) {}},
        RoundTripCase{"EscapedCharacters",
                      [](RtfEditField &f) {
                          // Braces, backslashes and text that looks like control words or escapes
                          // must be escaped by the writer and come back as literal characters, not
                          // be acted on by the reader.
                          f.setText(QStringLiteral("{Deluxe} A\\B \\par \\u233? x\\'e9 ; \t tab"));
                      }},
        // Every character of the first planes the field can hold (no line feed and no control
        // character but tab and carriage return: the writer drops them), and some beyond:
        // Macintosh escapes, Unicode escapes and pairs of them.
        RoundTripCase{"EveryCharacter",
                      [](RtfEditField &f) {
                          QString all;
                          for (char32_t c = 1; c < 0x10000; ++c) {
                              // For example 0x0A is left out and 0x09 is kept; 0x7F is dropped
                              // along with the other C0 controls.
                              const bool control = (c < 0x20 && c != u'\t' && c != u'\r') || c == 0x7F;
                              // Lone surrogates are skipped because a QChar from one does not
                              // stand for a character; characters beyond the first plane are added
                              // as proper pairs below.
                              if (!control && !QChar::isSurrogate(c))
                                  all += QChar(char16_t(c));
                          }
                          // Three characters beyond the first plane, each stored as a surrogate
                          // pair, the last near the top of the Unicode range.
                          all += QStringLiteral("\U0001F600\U00010428\U0010FFFD");
                          f.setText(all);
                      }},
        RoundTripCase{"EveryAttribute",
                      [](RtfEditField &f) {
                          CharStyle s;
                          // s is captured by reference, so each add uses whatever style s holds at
                          // that moment; the steps below change s between calls.
                          const auto add = [&](const char *text) { f.append(QString::fromUtf8(text), s); };
                          add("plain ");
                          s.italic = true;
                          add("italic ");
                          // Attributes pile up: this run is italic and underlined, and the next
                          // one adds outline and shadow on top.
                          s.underline = true;
                          add("underlined ");
                          s.outline = true;
                          s.shadow = true;
                          add("outlined shadowed ");
                          // Resetting to the default style before extend and condense checks each
                          // width setting on its own, free of the earlier attributes.
                          s = CharStyle();
                          s.extend = true;
                          add("extended ");
                          s.extend = false;
                          s.condense = true;
                          add("condensed\r");
                          s = CharStyle();
                          // Alignment 3 reads back as a3, the value \qr gives in AppliesStyles.
                          s.alignment = 3;
                          s.font = QStringLiteral("Courier");
                          s.size = 24;
                          s.color = {0, 128, 255};
                          add("right\r");
                          s.alignment = 1;
                          s.font = QStringLiteral("Zapfino");
                          s.size = 9;
                          s.color = {1, 2, 3};
                          add("left \u4E2D\U0001F600\r");
                          // The closing run goes back to the default style, which asReadBack turns
                          // into alignment 1 for the comparison.
                          s = CharStyle();
                          add("back to the field's style");
                      }}),
    [](const auto &info) { return std::string(info.param.name); });

// The writer's own golden files, read from disk.
TEST(RtfReader, ReadsTheWriterGoldenFiles)
{
    const struct
    {
        const char *file;
        QString runs;
    } cases[] = {
        {"worked-example.rtf", "[System 10  a1 #000000]Reader's Pull List For 01-02-2008.\r\r"
                               "Caf\u00E9 Tales #2, $3.50\rSample Title #1, $2.99\r"},
        {"style-runs.rtf", "[System 10  a1 #000000]a [System 10 b a1 #000000]b"
                           "[System 10  a1 #000000] c\r[Times 12  a2 #ff0000]d"},
        {"empty-field.rtf", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        RtfEditField field;
        // The field holds text beforehand, so the empty-field file shows that reading replaces the
        // existing text: its expected runs are empty.
        field.setText(QStringLiteral("replaced"));
        // Only Times is offered as installed, so every expected run is in Times or in System.
        RtfReader reader({QStringLiteral("Times")});
        ASSERT_TRUE(reader.readFile(dataFile(QStringLiteral("output/rtf/") + c.file), field));
        EXPECT_EQ(describeRuns(field), c.runs);
        // A successful read leaves errorString empty.
        EXPECT_TRUE(reader.errorString().isEmpty());
    }
}

// Every builder and every setting: the saved pull list reads back as the output field held it.
struct Layout
{
    // Each setting is the text "true" or "false", passed to setLayout as it stands; the name
    // generator looks only at its first letter.
    const char *divide;
    const char *price;
    const char *code;
    const char *summary;
};

class PullListReadBack : public PullListFixture, public ::testing::WithParamInterface<Layout>
{
};

TEST_P(PullListReadBack, SavedPullListReadsBackAsTheOutputField)
{
    const Layout &l = GetParam();
    session.prefs.UserName = QStringLiteral("Ren\u00E9");
    setLayout(l.divide, l.price, l.code, l.summary);
    // Titles and codes mix a character beyond the first plane, braces, a backslash, accented
    // letters and CJK, so the saved document must escape each of them; the row passed false is the
    // one titled Not Ticked.
    setRows(1, {{"Hellboy \U0001F525 Special #1", "DH1", "4.99"}, {"Not Ticked", "DH2", "1.00", false}});
    setRows(2, {{"Caf\u00E9 {Deluxe} #1", "A\\B", "3.50"}});
    setRows(6, {{"\u0141\u00F3d\u017A Stories #2", "C1", "2.99"}, {"\u4E2D Squad #3", "C2", "1.00"}});
    setTotals(4, 5, 1145, 0, 103); // "... totalling $12.48." and "$11.45 base + $1.03 tax."
    // The save path inside the temporary home is given to the prompter and read back from the same
    // place below.
    prompter.saveAnswer = home.root() + QStringLiteral("/Pull List.rtf");
    ASSERT_EQ(save(), SaveOutcome::Saved);

    const RtfEditField &saved = session.printWindow.OutputField;
    // The saved field must hold the rows set above, so the comparisons below cannot pass on two
    // empty texts.
    ASSERT_TRUE(saved.text().contains(QStringLiteral("Hellboy \U0001F525 Special #1")));
    RtfEditField field;
    RtfReader reader({QStringLiteral("Geneva"), QStringLiteral("Helvetica")}); // as on a Mac
    ASSERT_TRUE(reader.readFile(prompter.saveAnswer, field)) << reader.errorString().toStdString();
    EXPECT_EQ(field.text(), saved.text());
    EXPECT_EQ(describeRuns(field), asReadBack(saved));
}

INSTANTIATE_TEST_SUITE_P(
    EverySetting, PullListReadBack,
    ::testing::ValuesIn([] {
        // Sixteen layouts, one for each combination of the four settings.
        std::vector<Layout> layouts;
        for (const char *divide : {"true", "false"})
            for (const char *price : {"true", "false"})
                for (const char *code : {"true", "false"})
                    for (const char *summary : {"true", "false"})
                        layouts.push_back({divide, price, code, summary});
        return layouts;
    }()),
    [](const auto &info) {
        const Layout &l = info.param;
        const auto flag = [](const char *name, const char *value) {
            // A value starting with t gives the bare name and any other value gets the No prefix;
            // for example divide "false" with the rest "true" gives NoDividedPriceCodeSummary.
            return std::string(value[0] == 't' ? "" : "No") + name;
        };
        return flag("Divided", l.divide) + flag("Price", l.price) + flag("Code", l.code)
               + flag("Summary", l.summary);
    });

// --- Foreign documents ---------------------------------------------------------------------

TEST(RtfReader, ReadsWhatPandocWrites)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    // When pandoc is not on the path the test fails rather than being skipped.
    ASSERT_FALSE(pandoc.isEmpty()) << "pandoc is not installed";
    QProcess p;
    // -s asks pandoc for a standalone document, which carries the RTF header the reader checks
    // for; the markdown source is the pandoc.md data file.
    p.start(pandoc, {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("markdown"),
                     QStringLiteral("-t"), QStringLiteral("rtf"),
                     dataFile(QStringLiteral("output/rtf/pandoc.md"))});
    // The wait is bounded by SystemViewBoundMs, and the test fails if pandoc has not ended by
    // then.
    ASSERT_TRUE(p.waitForFinished(SystemViewBoundMs));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray document = p.readAllStandardOutput();

    RtfEditField field;
    RtfReader reader({QStringLiteral("Helvetica")});
    ASSERT_TRUE(reader.read(document, field)) << reader.errorString().toStdString();
    // The whole text must match, so pandoc's escapes for the curly apostrophe, accented letters,
    // braces, backslash, CJK, the emoji and the bullet list all have to decode to these
    // characters.
    EXPECT_EQ(field.text(),
              QStringLiteral("Reader\u2019s Pull List\r"
                             "Caf\u00E9 Tales Bold Title #2, Italic Title #3\r"
                             "Braces {x}, a backslash \\ and \u0141\u00F3d\u017A \u4E2D \U0001F600\r"
                             "\u2022\tFirst item\r\u2022\tSecond item\r"));
    const QString runs = describeRuns(field);
    // Only the start of the runs is pinned down: the heading and the first paragraph with its bold
    // and italic spans.
    EXPECT_TRUE(runs.startsWith(QStringLiteral("[Helvetica 18 b a1 #000000]Reader\u2019s Pull List\r"
                                               "[Helvetica 12  a1 #000000]Caf\u00E9 Tales "
                                               "[Helvetica 12 b a1 #000000]Bold Title"
                                               "[Helvetica 12  a1 #000000] #2, "
                                               "[Helvetica 12 i a1 #000000]Italic Title")))
        << runs.toStdString();
}

TEST(RtfReader, ReadsAWordProcessorDocument)
{
    RtfEditField field;
    // Times New Roman and Calibri are offered as installed; the last expected run shows a font
    // outside that list coming back as System.
    RtfReader reader({QStringLiteral("Times New Roman"), QStringLiteral("Calibri")});
    ASSERT_TRUE(reader.readFile(dataFile(QStringLiteral("output/rtf/wordprocessor.rtf")), field))
        << reader.errorString().toStdString();
    EXPECT_EQ(field.text(),
              QStringLiteral("Reader\u2019s Pull List For 01-02-2008.\r"
                             "Caf\u00E9 Tales #2, $3.50\r"
                             "Sample Title #1, $2.99\r"
                             "Red italic and CAPS and SMALL CAPS\r"
                             "\u20AC5 \u4E2D Squad \U0001F600\r"
                             "Wide under strike\r"
                             "\tTabbed\rNext line\r"
                             "Mac\u00E9 \u201Cquoted\u201D\u00A0\u2014\r"));
    const QString runs = describeRuns(field);
    // Each run is looked for as a substring, so the runs around it may differ; the S of SMALL
    // stays at 11 while the rest drops to 9.
    for (const QString &run :
         {QStringLiteral("[Times New Roman 16 b a2 #000000]Reader\u2019s Pull List For 01-02-2008."),
          QStringLiteral("[Calibri 11 u a1 #004dbb]Sample Title #1"),
          QStringLiteral("[Calibri 11 i a1 #ff0000]Red italic"),
          QStringLiteral("[Calibri 11  a1 #000000] and CAPS and S[Calibri 9  a1 #000000]MALL"),
          QStringLiteral("[Calibri 11 + a3 #000000]Wide"),
          QStringLiteral("[Calibri 11 u a3 #000000]under"),
          QStringLiteral("[System 11  a1 #000000]Mac\u00E9")}) {
        EXPECT_TRUE(runs.contains(run)) << run.toStdString() << "\nin\n" << runs.toStdString();
    }
}

TEST(RtfReader, ReadsAMacTextEditDocument)
{
    RtfEditField field;
    // With Helvetica-Bold offered as installed, the bold line's run keeps that name and also has
    // the b attribute.
    RtfReader reader({QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold")});
    ASSERT_TRUE(reader.readFile(dataFile(QStringLiteral("output/rtf/textedit.rtf")), field));
    EXPECT_EQ(describeRuns(field),
              QStringLiteral("[Helvetica 12  a1 #000000]Plain line\r"
                             "[Helvetica-Bold 12 b a1 #000000]Bold line\r"
                             "[Helvetica 12  a1 #fb0007]Red \u00E9\u20AC\r"));
}

// --- Text and styles of small documents -----------------------------------------------------

TEST(RtfReader, DecodesText)
{
    const struct
    {
        const char *what;
        QByteArray document;
        QString text;
    } cases[] = {
        {"Mac Roman escape", "{\\rtf1\\mac Caf\\'8e}", "Caf\u00E9"},
        {"Mac Roman without a character set word", "{\\rtf1 Caf\\'8e}", "Caf\u00E9"},
        {"Windows Latin 1 escape", "{\\rtf1\\ansi Caf\\'e9}", "Caf\u00E9"},
        {"raw byte in the document's set", "{\\rtf1\\ansi Caf\xE9}", "Caf\u00E9"},
        {"code page", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", "\u0410\u0431"},
        {"double-byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}", "\u3042\u3044"},
        {"a font's character set",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset77 Geneva;}}\\f1\\'8e\\f0\\'e9}",
         "\u00E9\u00E9"},
        {"Big 5 by the font's character set",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset136 MingLiU;}}\\f0 \\'a4\\'a4}", "\u4E2D"},
        {"default font's character set", "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset77 Geneva;}}\\'8e}",
         "\u00E9"},
        {"unknown code page keeps the document's set", "{\\rtf1\\ansi\\ansicpg437 \\'e9}", "\u00E9"},
        {"Unicode with its fallback", "{\\rtf1 \\u233?x}", "\u00E9x"},
        {"Unicode with an escaped fallback", "{\\rtf1 \\u322\\'3Fx}", "\u0142x"},
        {"no fallback", "{\\rtf1\\uc0 \\u233 x}", "\u00E9x"},
        {"two-byte fallback", "{\\rtf1\\uc2\\u20013\\'d6\\'d0 x}", "\u4E2D x"},
        {"a control word counts as one fallback character", "{\\rtf1\\uc2\\u233\\bullet ab}", "\u00E9b"},
        {"a brace ends the fallback", "{\\rtf1\\uc3\\u233{x}y}", "\u00E9xy"},
        {"the fallback count belongs to its group", "{\\rtf1{\\uc0\\u233}\\u233?x}", "\u00E9\u00E9x"},
        {"negative code unit", "{\\rtf1 \\u-3?}", "\uFFFD"},
        {"pair of halves", "{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
        {"first half alone", "{\\rtf1 \\u-10179?x}", "\uFFFDx"},
        {"second half alone", "{\\rtf1 \\u-8704?x}", "\uFFFDx"},
        {"first half at the end", "{\\rtf1 x\\u-10179?}", "x\uFFFD"},
        {"code beyond Unicode", "{\\rtf1 \\u99999999999?}", "\uFFFD"},
        {"special characters",
         "{\\rtf1 \\{\\}\\\\\\~\\_\\-\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
         "{}\\\u00A0\u2011\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
        {"line ends", "{\\rtf1 a\\par b\\line c\\\rd\\\ne\\sect f\\page g\\row h}",
         "a\rb\rc\rd\re\rf\rg\rh"},
        {"tabs", "{\\rtf1 a\\tab b\\cell c\td}", "a\tb\tc\td"},
        {"line ends in the source are not text", "{\\rtf1 a\r\nb\rc\nd}", "abcd"},
        {"skipped destinations",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1;}{\\*\\generator x;}{\\info{\\title t}}"
         "{\\stylesheet{\\s0 Normal;}}{\\header h}a{\\footnote f}b"
         "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt c}}{\\pict 0a0b}{\\*\\unknown z}d}",
         "abcd"},
        {"a destination inside a group ends it", "{\\rtf1 a{\\b\\pict 00}b}", "ab"},
        {"binary data", "{\\rtf1 a\\bin3 {}}b}", "ab"},
        {"negative binary count", "{\\rtf1 a\\bin-3 b}", "ab"},
        {"binary count past the end", "{\\rtf1 a\\bin2147483647 b}", "a"},
        {"blanks before the document", "\r\n  {\\rtf1 x}", "x"},
        {"text after the document", "{\\rtf1 x}y{z}", "x"},
        {"a brace too many ends the document", "{\\rtf1 x}}y", "x"},
        {"no closing brace", "{\\rtf1 {\\b x", "x"},
        {"cut inside a control word", "{\\rtf1 x\\pa", "x"},
        {"unknown words and symbols", "{\\rtf1 \\zzz a\\|b\\:c}", "abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // readText uses a fresh field and a reader given no fonts, so only the text is compared
        // here.
        EXPECT_EQ(readText(c.document), c.text);
    }
}

TEST(RtfReader, AppliesStyles)
{
    // Traced: \fs24 gives size 12, \fs21 gives 11, \fs0 is raised to 1 and \fs99999999 is capped
    // at 1638; \plain goes back to System at 12 with alignment a1, and \f2\fs20 inside the last
    // group gives Courier at 10.
    const QByteArray document =
        "{\\rtf1\\mac{\\fonttbl{\\f1\\froman Times;}{\\f2 Courier;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\\f1\\fs24 a\\b b\\i i\\ul u\\outl o\\shad s\\ulnone\\b0\\i0\\outl0\\shad0 "
        "\\expnd12 e\\expnd-12 c\\expnd0 \\cf1 r\\cf2 l\\cf0 k{\\b\\qc g}\\qr R\\pard L"
        "\\fs21 h\\fs0 z\\fs99999999 Z\\plain p{\\f2\\fs20 q}}";
    RtfEditField field;
    RtfReader reader({QStringLiteral("Times"), QStringLiteral("Courier")});
    ASSERT_TRUE(reader.read(document, field));
    // The group {\b\qc g} makes only g bold and centred, and its close brings back the style
    // before it; \qr then holds for R until \pard brings back a1 for L.
    EXPECT_EQ(describeRuns(field), QStringLiteral("[Times 12  a1 #000000]a"
                                                  "[Times 12 b a1 #000000]b"
                                                  "[Times 12 bi a1 #000000]i"
                                                  "[Times 12 biu a1 #000000]u"
                                                  "[Times 12 biuo a1 #000000]o"
                                                  "[Times 12 biuos a1 #000000]s"
                                                  "[Times 12 + a1 #000000]e"
                                                  "[Times 12 - a1 #000000]c"
                                                  "[Times 12  a1 #ff0000]r"
                                                  "[Times 12  a1 #0000ff]l"
                                                  "[Times 12  a1 #000000]k"
                                                  "[Times 12 b a2 #000000]g"
                                                  "[Times 12  a3 #000000]R"
                                                  "[Times 12  a1 #000000]L"
                                                  "[Times 11  a1 #000000]h"
                                                  "[Times 1  a1 #000000]z"
                                                  "[Times 1638  a1 #000000]Z"
                                                  "[System 12  a1 #000000]p"
                                                  "[Courier 10  a1 #000000]q"));
}

// A document nested deeper than the reader keeps states for still gives its text, and the
// styles of the groups it does keep come back as their groups close.
TEST(RtfReader, DeepNesting)
{
    const int depth = 100000;
    // 100000 opening braces after the header, bold text, then as many closing braces and plain
    // text.
    const QByteArray document = "{\\rtf1 " + QByteArray(depth, '{') + "\\b x" + QByteArray(depth, '}') + " y}";
    RtfEditField field;
    ASSERT_NE(readText(document, &field), QStringLiteral("<refused>"));
    // x is bold from its own group, and y after all the groups have closed is plain, so the style
    // from before the deep nesting came back.
    EXPECT_EQ(describeRuns(field), QStringLiteral("[System 12 b a1 #000000]x[System 12  a1 #000000] y"));

    // With the braces before \rtf1 the header check fails, so the bytes are refused.
    EXPECT_EQ(readText(QByteArray(depth, '{') + "\\rtf1 x"), QStringLiteral("<refused>"));
    // Groups left open to the end of the input still give the text read so far.
    EXPECT_EQ(readText("{\\rtf1 " + QByteArray(depth, '{') + "x"), QStringLiteral("x"));
}

TEST(RtfReader, LongControlWordsAndNumbers)
{
    const QByteArray word(1 << 20, 'a');
    const QByteArray digits(1 << 20, '7');
    EXPECT_EQ(readText("{\\rtf1 \\" + word + " x\\fs" + digits + " y\\u" + digits + "?z}"),
              QStringLiteral("xy\uFFFDz"));
}

// --- Refusals and files ---------------------------------------------------------------------

TEST(RtfReader, RefusesWhatIsNotRtfWithoutTouchingTheTarget)
{
    // Each entry fails the header check: empty, blanks only, plain text, a cut header, a missing
    // backslash, a missing brace, a byte order mark before the brace, another file format, and a
    // NUL inside the control word. Blanks before the brace are accepted, as DecodesText shows, but
    // these are not.
    const QByteArray notRtf[] = {
        "", "   ", "hello", "{\\rt", "{rtf1 x}", "\\rtf1 x", "\xEF\xBB\xBF{\\rtf1 x}", "%PDF-1.4\n",
        QByteArray("{\\\0rtf1}", 8),
    };
    for (const QByteArray &bytes : notRtf) {
        SCOPED_TRACE(bytes.toStdString());
        RtfEditField field;
        // The target holds text first, so the test can see that a refusal leaves it alone.
        field.setText(QStringLiteral("kept"));
        RtfReader reader;
        EXPECT_FALSE(reader.read(bytes, field));
        EXPECT_EQ(reader.errorString(), QStringLiteral("The text is not an RTF document."));
        EXPECT_EQ(field.text(), QStringLiteral("kept"));
    }
}

TEST(RtfReader, ReportsATargetThatRefuses)
{
    RtfWriter noFile; // refuses: no file was given
    RtfReader reader;
    EXPECT_FALSE(reader.read("{\\rtf1 x}", noFile));
    // Only the presence of a message is checked, not its wording.
    EXPECT_FALSE(reader.errorString().isEmpty());
}

TEST(RtfReader, FileErrorsNameTheFile)
{
    TempHome home;
    const QString text = home.write(QStringLiteral("list.txt"), "Sample Title #1\t$2.99\n");
    const QString big = home.write(QStringLiteral("big.rtf"), "{\\rtf1 x}");
    {
        QFile f(big);
        ASSERT_TRUE(f.resize(RtfReader::MaxFileSize + 1)); // sparse: costs no disk
    }
    // A file of exactly MaxFileSize bytes must still be read, so the size limit includes its
    // bound.
    const QString atLimit = home.write(QStringLiteral("limit.rtf"), "{\\rtf1 ok}");
    const QString fifo = home.root() + QStringLiteral("/fifo.rtf");
    // A named pipe exists but is not a regular file, so its error is about the file type.
    ASSERT_TRUE(test::makeFifo(fifo));
    {
        QFile f(atLimit);
        ASSERT_TRUE(f.resize(RtfReader::MaxFileSize));
    }
    const struct
    {
        QString path;
        QString error;
    } cases[] = {
        {home.root() + QStringLiteral("/missing.rtf"), "The file \u201Cmissing.rtf\u201D does not exist."},
        {home.root(), QStringLiteral("The file \u201C%1\u201D is not a regular file.").arg(QFileInfo(home.root()).fileName())},
        {fifo, "The file \u201Cfifo.rtf\u201D is not a regular file."},
        {text, "The file \u201Clist.txt\u201D is not an RTF document."},
        {big, "The file \u201Cbig.rtf\u201D is too large to be an RTF pull list."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        RtfEditField field;
        field.setText(QStringLiteral("kept"));
        RtfReader reader;
        // Each error names the file by its file name alone, in curly quotes, and the field keeps
        // its text.
        EXPECT_FALSE(reader.readFile(c.path, field));
        EXPECT_EQ(reader.errorString(), c.error);
        EXPECT_EQ(field.text(), QStringLiteral("kept"));
    }

    RtfEditField field;
    RtfReader reader;
    // The resize pads the file with zero bytes after the closing brace; they fall after the
    // document and are ignored, so the read succeeds and the text starts with ok.
    EXPECT_TRUE(reader.readFile(atLimit, field)) << reader.errorString().toStdString();
    EXPECT_TRUE(field.text().startsWith(QStringLiteral("ok")));
}

} // namespace
} // namespace varnolt::test
