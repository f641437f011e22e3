/*
 * Tests printing the pull list by sending it to a PDF through fake print dialogs and reading the
 * file back. readPdf runs pdftotext in bounding-box layout mode and parses its XHTML output into
 * pages of text lines with coordinates in points, and texts() flattens those lines in page order.
 * The fixture puts one row in list 2 and one in list 6 and sets totals. Tests check the text, the
 * one-inch and half-inch inset inside the printable area, page breaks, cancelled dialogs, pages
 * too small for the text, and that printing twice gives the same text.
 */
#include "support/PullListFixture.h"
#include "support/SystemView.h"
#include "support/gui/FakePrintDialogs.h"

#include "core/app/GlobalsWeekOperations.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/output/OutputCommands.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace varnolt::test {
namespace {

struct PdfLine
{
    QString text;
    double xMin, yMin, xMax, yMax; // points from the sheet's top-left corner
};

struct PdfPage
{
    double width = 0, height = 0;
    QList<PdfLine> lines;
};

// The pages of a PDF as pdftotext lays out their text lines.
QList<PdfPage> readPdf(const QString &pdf)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    EXPECT_FALSE(exe.isEmpty()) << "pdftotext (poppler-utils) is not installed";
    QProcess p;
    // "-" makes pdftotext write its output to standard output, where it is read below.
    p.start(exe, {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(SystemViewBoundMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QList<PdfPage> pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    PdfLine *line = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == u"page") {
            PdfPage page;
            page.width = a.value(QLatin1String("width")).toDouble();
            page.height = a.value(QLatin1String("height")).toDouble();
            pages.append(page);
        } else if (xml.name() == u"line") {
            // Each line's text starts empty and is filled in from the word elements that follow
            // it.
            pages.last().lines.append({{}, a.value(QLatin1String("xMin")).toDouble(),
                                       a.value(QLatin1String("yMin")).toDouble(),
                                       a.value(QLatin1String("xMax")).toDouble(),
                                       a.value(QLatin1String("yMax")).toDouble()});
            // Later word elements are added to this line until the next line element appears.
            line = &pages.last().lines.last();
        } else if (xml.name() == u"word" && line) {
            const QString word = xml.readElementText();
            // Words are joined with single spaces, with none before the first word.
            line->text += (line->text.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

QStringList texts(const QList<PdfPage> &pages)
{
    QStringList all;
    for (const PdfPage &page : pages) {
        for (const PdfLine &line : page.lines)
            all << line.text;
    }
    return all;
}

class PrintCommandTest : public PullListFixture
{
protected:
    PrintCommandTest()
    {
        // The fake dialogs write the PDF into the test home directory.
        dialogs.pdfPath = home.root() + QStringLiteral("/printed.pdf");
        setRows(2, {{"Batman #1", "D1", "2.99"}});
        setRows(6, {{"Caf\u00E9 Tales #2", "O1", "3.50"}});
        // The totals appear in the printed text as $6.49 base and $0.54 tax, which make the $7.03
        // total.
        setTotals(2, 2, 649, 0, 54);
    }
    FakePrintDialogs dialogs;
    GlobalsWeekOperations operations{session};
    MainWindow window{session, operations};
    OutputCommands commands{session, window};
};

TEST_F(PrintCommandTest, PrintsTheDocumentInsideTheMargins)
{
    commands.print(dialogs);
    EXPECT_EQ(dialogs.pageSetupCalls, 1);
    EXPECT_EQ(dialogs.printCalls, 1);
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_TRUE(sounds.played.isEmpty());

    const QList<PdfPage> pages = readPdf(dialogs.pdfPath);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(texts(pages), QStringList({"Reader's Pull List For 07-13-2005.", "DC COMICS",
                                         "Batman #1, $2.99", "OTHERS", "Caf\u00E9 Tales #2, $3.50",
                                         "2 out of 2 titles selected totalling $7.03.",
                                         "$6.49 base + $0.54 tax."}));
    // Letter paper, no printer margins: the block starts one inch from the left and half an
    // inch from the top.
    const PdfLine &heading = pages[0].lines[0];
    // 72 points is one inch from the sheet's left edge, allowing 1.5 points for glyph bounds.
    EXPECT_NEAR(heading.xMin, 72.0, 1.5);
    EXPECT_GE(heading.yMin, 36.0);
    // The heading's top must lie within 14 points below the half-inch line, which is 36 points.
    EXPECT_LT(heading.yMin, 36.0 + 14.0);
    // The empty lines are kept: two between the heading and the first caption.
    EXPECT_GT(pages[0].lines[1].yMin - heading.yMin, 2.5 * (heading.yMax - heading.yMin));
}

TEST_F(PrintCommandTest, ALongListRunsOverFullPagesWithinTheBlock)
{
    setLayout("false", "true", "true", "false");
    QList<ReleaseRow> rows;
    for (int i = 0; i < 200; ++i)
        rows << ReleaseRow::make(QStringLiteral("Title %1").arg(i, 3, 10, QChar(u'0')),
                                 QStringLiteral("C%1").arg(i), QStringLiteral("1.99"));
    session.main.listBox(3).setRows(rows);
    session.main.listBox(3).setTicks(QList<bool>(200, true));
    // With 18-point margins, the text block is expected to start a further inch across and half an
    // inch down inside them.
    dialogs.margins = QMarginsF(18, 18, 18, 18); // the printable area inside the sheet

    commands.print(dialogs);
    const QList<PdfPage> pages = readPdf(dialogs.pdfPath);
    ASSERT_GT(pages.size(), 1);

    QStringList expected = {QStringLiteral("Reader's Pull List For 07-13-2005.")};
    // Batman and Café are ticked too, and sort among the others.
    QStringList items = {QStringLiteral("Batman #1, D1, $2.99"),
                         QStringLiteral("Caf\u00E9 Tales #2, O1, $3.50")};
    for (int i = 0; i < 200; ++i)
        items << QStringLiteral("Title %1, C%2, $1.99").arg(i, 3, 10, QChar(u'0')).arg(i);
    expected += items;
    const QStringList printed = texts(pages);
    EXPECT_EQ(printed.size(), expected.size());
    for (qsizetype i = 0; i < std::min(printed.size(), expected.size()); ++i)
        ASSERT_EQ(printed[i], expected[i]) << "line " << i; // every line once, in order

    // The first page holds the heading, its empty line and items; every later page that is
    // not the last holds as many lines, all of them items.
    const qsizetype perPage = pages[0].lines.size() + 1;
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        const PdfPage &page = pages[p];
        // Only the middle pages are checked for being full. The last page may hold fewer lines.
        if (p > 0 && p + 1 < pages.size()) {
            EXPECT_EQ(page.lines.size(), perPage);
        }
        for (const PdfLine &line : page.lines) {
            // The left bound is the margin plus one inch, less 1.5 points of tolerance. The bottom
            // bound allows 1 point.
            EXPECT_GE(line.xMin, 18 + 72 - 1.5);
            EXPECT_LE(line.xMax, page.width - 18 - 72);
            EXPECT_GE(line.yMin, 18 + 36);
            EXPECT_LE(line.yMax, page.height - 18 - 36 + 1.0);
        }
    }
    const qsizetype slots = expected.size() + 1; // with the empty line after the heading
    // Ceiling division. For 203 expected lines there are 204 slots, and at 50 per page that gives
    // (204 + 49) / 50 = 5 pages.
    EXPECT_EQ(pages.size(), (slots + perPage - 1) / perPage);
}

TEST_F(PrintCommandTest, CancellingEitherDialogPrintsNothing)
{
    struct Case
    {
        const char *name;
        bool pageSetup;
        bool print;
        int printCalls;
    };
    const Case cases[] = {{"page setup cancelled", false, true, 0},
                          {"print cancelled", true, false, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakePrintDialogs d;
        // Each case writes to its own file, named after its print call count, so one case's file
        // cannot satisfy another case's check.
        d.pdfPath = home.root() + QStringLiteral("/%1.pdf").arg(c.printCalls);
        d.pageSetupAnswer = c.pageSetup;
        d.printAnswer = c.print;
        commands.print(d);
        EXPECT_EQ(d.pageSetupCalls, 1);
        // Cancelling page setup skips the print dialog. Cancelling print still calls it once.
        EXPECT_EQ(d.printCalls, c.printCalls);
        EXPECT_FALSE(QFile::exists(d.pdfPath));
        EXPECT_TRUE(prompter.messages.isEmpty());
        // The text is still built when printing is cancelled, with "\r" as the line break.
        EXPECT_TRUE(output().startsWith(QStringLiteral("Reader's Pull List For 07-13-2005.\r\r")));
        EXPECT_TRUE(output().endsWith(QStringLiteral("$6.49 base + $0.54 tax.")));
    }
}

TEST_F(PrintCommandTest, APageWithNoRoomForTheTextIsReportedNotLoopedOver)
{
    struct Case
    {
        const char *name;
        QPageSize size;
        QMarginsF margins;
    };
    const Case cases[] = {
        // Printable width under two inches: the block has no width.
        {"too narrow", QPageSize(QSizeF(140, 400), QPageSize::Point), {}},
        // Block height under one line.
        {"too low", QPageSize(QSizeF(400, 80), QPageSize::Point), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Alerts are cleared for each case, so each case must add exactly one.
        prompter.alerts.clear();
        dialogs.pageSize = c.size;
        dialogs.margins = c.margins;
        commands.print(dialogs);
        ASSERT_EQ(prompter.alerts.size(), 1);
        EXPECT_EQ(prompter.alerts[0].heading, QStringLiteral("Your pull list could not be printed."));
        EXPECT_TRUE(prompter.alerts[0].message.startsWith(QStringLiteral("The page has no room for its text")));
    }
}

TEST_F(PrintCommandTest, PrintingTwiceGivesTheSamePages)
{
    commands.print(dialogs);
    const QStringList first = texts(readPdf(dialogs.pdfPath));
    dialogs.pdfPath = home.root() + QStringLiteral("/second.pdf");
    commands.print(dialogs);
    EXPECT_EQ(texts(readPdf(dialogs.pdfPath)), first);
    // The heading appears once, so the first print's text is not carried into the second.
    EXPECT_EQ(first.count(QStringLiteral("Reader's Pull List For 07-13-2005.")), 1);
}

} // namespace
} // namespace varnolt::test
