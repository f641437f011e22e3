/*
 * Checks the RTF export end to end and piece by piece. An RtfEditField is filled and its exportTo
 * walks it into an RtfWriter. The writer's bytes are then compared with golden files, with the
 * expected escapes of single strings, and with the control words setState appends between runs.
 * The writer needs a path from setExportFolderItem before preProcess will start. After that, write
 * and setState add to body(), the font and colour tables grow as states use them, and document()
 * gives the whole output. The last tests cover replacing an existing file and reporting a path
 * that cannot be written.
 */
#include "core/output/rtf/RtfEditField.h"
#include "core/output/rtf/RtfWriter.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace varnolt::test {
namespace {

// --- Golden documents: a field, walked into a writer, gives these exact bytes -------------

struct GoldenCase
{
    const char *file; // below tests/data/output/rtf
    // Builds the case's content into a fresh, empty RtfEditField.
    std::function<void(RtfEditField &)> fill;
};

class RtfGolden : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(RtfGolden, WritesExactlyTheExpectedBytes)
{
    const GoldenCase &c = GetParam();
    RtfEditField field;
    c.fill(field);

    TempHome home;
    const QString path = home.root() + QStringLiteral("/out.rtf");
    RtfWriter writer;
    writer.setExportFolderItem(path);
    field.exportTo(writer);
    // An export error is shown with its text, but the byte comparison below still runs, so both
    // failures appear.
    EXPECT_TRUE(writer.errorString().isEmpty()) << writer.errorString().toStdString();

    const QByteArray expected = readDataFile(QStringLiteral("output/rtf/") + c.file);
    // An empty expected document would make the comparison say nothing, so the case stops here
    // instead.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(home.read(path), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfGolden,
    ::testing::Values(
        // The output field's one style and a pull list with a Mac Roman é: 217 bytes.
        GoldenCase{"worked-example.rtf",
                   [](RtfEditField &f) {
                       // Lines end with a lone carriage return, which the writer turns into \par;
                       // the é has a code in the Macintosh set, so it becomes a single hex escape.
                       f.setText(QStringLiteral("Reader's Pull List For 01-02-2008.\r\r"
                                                "Caf\u00E9 Tales #2, $3.50\rSample Title #1, "
                                                "$2.99\r"));
                   }},
        // Plain, bold, plain again, then a centred 12-point red Times paragraph.
        GoldenCase{"style-runs.rtf",
                   [](RtfEditField &f) {
                       CharStyle bold;
                       bold.bold = true;
                       CharStyle times;
                       times.font = QStringLiteral("Times");
                       times.size = 12;
                       times.color = {255, 0, 0};
                       times.alignment = 2;
                       f.append(QStringLiteral("a "));
                       f.append(QStringLiteral("b"), bold);
                       f.append(QStringLiteral(" c\r"));
                       f.append(QStringLiteral("d"), times);
                   }},
        GoldenCase{"empty-field.rtf", [](RtfEditField &) {}}),
    [](const auto &info) {
        // gtest takes only letters, digits and underscores in parameter names, so the name is cut
        // at the first dot and its dashes erased: "worked-example.rtf" becomes "workedexample".
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

TEST(RtfWriter, WorkedExampleIs217Bytes)
{
    EXPECT_EQ(readDataFile(QStringLiteral("output/rtf/worked-example.rtf")).size(), 217);
}

// --- Escaping of text ---------------------------------------------------------------------

TEST(RtfWriter, EscapesText)
{
    struct Case
    {
        QString text;
        QByteArray body;
    };
    const Case cases[] = {
        {QStringLiteral("a\rb"), "a\\par b"},
        {QStringLiteral("a\r\nb"), "a\\par b"},
        {QStringLiteral("a\nb"), "ab"}, // a line feed alone joins the lines
        {QStringLiteral("C:\\X"), "C:\\\\X"},
        {QStringLiteral("{x}"), "\\{x\\}"},
        {QStringLiteral("\u00E9"), "\\'8E"},
        {QStringLiteral("\u00C4"), "\\'80"},   // code 128 of the Macintosh set
        {QStringLiteral("a\u007Fb"), "ab"},    // DEL is no text
        {QString::fromUtf16(u"a\u0000\u0001\u001Fb", 5), "ab"}, // nor are NUL and the others
        {QStringLiteral("a\tb"), "a\\tab b"},
        {QStringLiteral("\u20AC"), "\\'DB"},   // euro sign
        {QStringLiteral("\u2122"), "\\'AA"},   // trade mark
        {QStringLiteral("\u02C7"), "\\'FF"},   // caron, the last code
        {QStringLiteral("\u0142x"), "\\u322\\'3Fx"}, // not in the Macintosh set
        {QStringLiteral("\u4E2D"), "\\u20013\\'3F"},
        {QStringLiteral("\uFFFD"), "\\u-3\\'3F"},
        {QStringLiteral("\U0001F600"), "\\u-10179\\'3F\\u-8704\\'3F"},
        {QStringLiteral("$3.50 #1, 'x' \"y\""), "$3.50 #1, 'x' \"y\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        RtfWriter writer;
        // preProcess refuses a writer without a path (see the last test), so a path is set even
        // though only body() is read here.
        writer.setExportFolderItem(QStringLiteral("/unused"));
        ASSERT_TRUE(writer.preProcess());
        writer.write(c.text);
        EXPECT_EQ(writer.body(), c.body);
    }
}

TEST(RtfWriter, DocumentIsSevenBitAscii)
{
    RtfEditField field;
    QString all;
    // Feeds every code unit from 1 to 0x2FFF, which stays below the surrogate range at 0xD800 so
    // no lone halves go in; every byte of the result must be below 0x80.
    for (char16_t c = 1; c < 0x3000; ++c)
        all += QChar(c);
    field.setText(all);
    RtfWriter writer;
    writer.setExportFolderItem(QStringLiteral("/unused"));
    field.exportTo(writer);
    const QByteArray doc = writer.document();
    for (char b : doc)
        ASSERT_LT(static_cast<unsigned char>(b), 0x80);
}

// --- Control words between runs -----------------------------------------------------------

TEST(RtfWriter, WritesOnlyTheWordsOfAttributesThatChanged)
{
    // The RtfState the field uses for a default CharStyle, made fresh for each step so that one
    // step's change cannot leak into the next.
    const auto fieldState = [] { return RtfEditField::stateOf(CharStyle{}); };
    struct Step
    {
        const char *name;
        std::function<void(RtfState &)> change;
        QByteArray words; // appended by setState, before its blank
    };
    // Each step starts from the output field's style, after a first run in that style.
    const Step steps[] = {
        {"same style", [](RtfState &) {}, ""},
        {"bold", [](RtfState &s) { s.bold = true; }, "\\b"},
        {"italic", [](RtfState &s) { s.italic = true; }, "\\i"},
        {"underline", [](RtfState &s) { s.underline = true; }, "\\ul"},
        {"outline", [](RtfState &s) { s.outline = true; }, "\\outl"},
        {"shadow", [](RtfState &s) { s.shadow = true; }, "\\shad"},
        {"extended", [](RtfState &s) { s.expanded = 3; }, "\\expnd12"},
        {"condensed", [](RtfState &s) { s.expanded = -3; }, "\\expnd-12"},
        {"centred", [](RtfState &s) { s.alignment = 2; }, "\\qc"},
        {"right", [](RtfState &s) { s.alignment = 3; }, "\\qr"},
        {"justified", [](RtfState &s) { s.alignment = 4; }, "\\qj"},
        {"left after default", [](RtfState &s) { s.alignment = 1; }, "\\ql"},
        {"font case only", [](RtfState &s) { s.font = QStringLiteral("sYSTEM"); }, ""},
        {"Times 12", [](RtfState &s) {
             s.font = QStringLiteral("Times");
             s.textsize = 12;
         },
         "\\f2\\fs24"},
        {"red", [](RtfState &s) { s.foregroundcolor = {255, 0, 0}; }, "\\cf2"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        RtfWriter writer;
        writer.setExportFolderItem(QStringLiteral("/unused"));
        ASSERT_TRUE(writer.preProcess());
        // The first setState of a writer writes every word (see the body in the next test), so its
        // output is kept aside and only what the second call adds is compared.
        writer.setState(fieldState());
        const QByteArray before = writer.body();
        RtfState next = fieldState();
        step.change(next);
        writer.setState(next);
        // Each call ends in a blank even when nothing changed, so "same style" expects a lone
        // space. RTF counts size in half-points and spacing in quarter-points: textsize 12 gives
        // \fs24 and expanded 3 gives \expnd12. A change of letter case alone in the font name
        // writes nothing.
        EXPECT_EQ(writer.body().mid(before.size()), step.words + ' ');
    }
}

TEST(RtfWriter, FontAndColourTablesGrowInOrderOfFirstUse)
{
    RtfWriter writer;
    writer.setExportFolderItem(QStringLiteral("/unused"));
    ASSERT_TRUE(writer.preProcess());
    RtfState plain = RtfEditField::stateOf(CharStyle{});
    RtfState other = plain;
    other.font = QStringLiteral("courier");
    other.foregroundcolor = {0, 0, 255};
    RtfState helvetica = plain;
    helvetica.font = QStringLiteral("Helvetica Neue"); // only begins with a known name

    // The first state writes all its words and takes \f1 and \cf1; "other" then adds \f2 and \cf2.
    writer.setState(plain);
    writer.setState(other);
    writer.setState(plain); // back: no new entries, the first numbers again
    // Gets \f3 with \fnil, since a family is given only to an exact known name, case aside.
    writer.setState(helvetica);
    EXPECT_EQ(writer.body(),
              "\\ql\\f1\\fs20\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 \\f2\\cf2 \\f1\\cf1 \\f3 ");
    EXPECT_EQ(writer.fonts().getstring(), "{\\fonttbl{\\f1\\fnil System;}{\\f2\\fmodern courier;}"
                                          "{\\f3\\fnil Helvetica Neue;}}");
    // The colour table opens with an empty entry before the first ';', so black is entry 1 and
    // blue entry 2, matching \cf1 and \cf2.
    EXPECT_EQ(writer.colors().getstring(), "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}");
}

TEST(RtfWriter, FontFamilies)
{
    RtfFont fonts;
    EXPECT_EQ(fonts.getstring(), "{\\fonttbl}");
    // Times, Helvetica and Courier get the roman, swiss and modern families whatever their case;
    // Times New Roman and Geneva get \fnil. Numbers follow the order of addition, starting at 1.
    for (const char *name : {"Times", "HELVETICA", "Courier", "Times New Roman", "Geneva"})
        fonts.addfont(QString::fromUtf8(name));
    EXPECT_EQ(fonts.getstring(),
              "{\\fonttbl{\\f1\\froman Times;}{\\f2\\fswiss HELVETICA;}{\\f3\\fmodern Courier;}"
              "{\\f4\\fnil Times New Roman;}{\\f5\\fnil Geneva;}}");
    // Lookup ignores case; an unknown name gives 0, which no table entry uses.
    EXPECT_EQ(fonts.getid(QStringLiteral("geneva")), 5);
    EXPECT_EQ(fonts.getid(QStringLiteral("Monaco")), 0);
    EXPECT_EQ(RtfColor().getstring(), "{\\colortbl;}");
}

// --- Files --------------------------------------------------------------------------------

TEST(RtfWriter, ReplacesALongerFileWhole)
{
    TempHome home;
    // 5000 bytes is longer than this document, so any leftover z would show that the old file was
    // overwritten in place rather than replaced.
    const QString path = home.write(QStringLiteral("list.rtf"), QByteArray(5000, 'z'));
    RtfEditField field;
    field.setText(QStringLiteral("x\r"));
    RtfWriter writer;
    writer.setExportFolderItem(path);
    field.exportTo(writer);
    EXPECT_EQ(home.read(path), writer.document());
    EXPECT_FALSE(home.read(path).contains('z'));
}

TEST(RtfWriter, RefusesWithoutAFileAndReportsAFailedWrite)
{
    RtfWriter none;
    EXPECT_FALSE(none.preProcess());
    EXPECT_FALSE(none.errorString().isEmpty());

    TempHome home;
    RtfWriter writer;
    // preProcess only needs a path, so a missing folder passes it; the failure shows at
    // postProcess, whose message names the file.
    writer.setExportFolderItem(home.root() + QStringLiteral("/no such folder/list.rtf"));
    ASSERT_TRUE(writer.preProcess());
    writer.setState(RtfState());
    writer.write(u"x");
    EXPECT_FALSE(writer.postProcess());
    EXPECT_TRUE(writer.errorString().contains(QStringLiteral("list.rtf")))
        << writer.errorString().toStdString();
}

} // namespace
} // namespace varnolt::test
