/*
 * Checks that PullListPrinter turns an RtfEditField's style runs into a PDF, and that its print
 * block follows the printer's page. The printed file is read back with the external poppler tools
 * pdffonts and pdftotext. Fonts, plain text and word bounding boxes from those tools are matched
 * against the styles that were appended. The geometry test sets a Letter page with zero margins,
 * so every expected figure comes from the page size and the printer's resolution alone.
 */
#include "core/output/rtf/RtfEditField.h"
#include "gui/output/PullListPrinter.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace varnolt::test {
namespace {

// Finds the tool on PATH and runs it with a bounded wait, returning its standard output as UTF-8.
// A missing tool or a timeout only records a failure, so the caller goes on with whatever output
// there is, possibly empty.
QString runTool(const char *tool, const QStringList &arguments)
{
    const QString exe = QStandardPaths::findExecutable(QString::fromUtf8(tool));
    EXPECT_FALSE(exe.isEmpty()) << tool << " (poppler-utils) is not installed";
    QProcess p;
    p.start(exe, arguments);
    EXPECT_TRUE(p.waitForFinished(SystemViewBoundMs));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The field's own styles reach the paper: a bold run is set in a bold face, and each
// paragraph keeps its text.
TEST(StyledTextPrinter, PrintsStyleRuns)
{
    RtfEditField field;
    CharStyle bold;
    bold.bold = true;
    bold.color = {200, 0, 0};
    CharStyle centred;
    centred.alignment = 2;
    centred.size = 14;
    // A "\r" ends a paragraph. This first paragraph mixes a plain run with a bold red run, and the
    // text of all three runs must come out as one line.
    field.append(QStringLiteral("plain "));
    field.append(QStringLiteral("BOLD"), bold);
    field.append(QStringLiteral(" again\r"));
    // One styled run covers two paragraphs, so both "middle" and "centre" start with a centred
    // character.
    field.append(QStringLiteral("middle\rcentre"), centred);
    // The break comes first and belongs to a plain run, so the "left" paragraph begins with an
    // unstyled character and stays at the left margin.
    field.append(QStringLiteral("\rleft"));

    TempHome home;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(home.root() + QStringLiteral("/styles.pdf"));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // With zero page margins, the only offset on the page is the printer's own block, which is why
    // "plain" is expected at 72 points.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    QString error;
    // The printer must return 1, and its error text is shown if it does not.
    ASSERT_EQ(PullListPrinter::print(field, printer, &error), 1) << error.toStdString();

    const QString fonts = runTool("pdffonts", {printer.outputFileName()});
    EXPECT_TRUE(fonts.contains(QStringLiteral("Bold"))) << fonts.toStdString();
    const QString text = runTool("pdftotext", {printer.outputFileName(), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("plain BOLD again"))) << text.toStdString();

    // The centred paragraphs stand in the middle of the block (72 to 540 points).
    const QString boxes = runTool("pdftotext", {QStringLiteral("-bbox"), printer.outputFileName(),
                                                QStringLiteral("-")});
    const auto xMinOf = [&](const QString &word) {
        const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>%1<").arg(word));
        return re.match(boxes).captured(1).toDouble();
    };
    EXPECT_NEAR(xMinOf(QStringLiteral("plain")), 72.0, 1.5);
    // A paragraph takes the alignment of its first character, within a run or at its start.
    for (const char *word : {"middle", "centre"}) {
        const double x = xMinOf(QString::fromLatin1(word));
        // The block runs from 72 to 540 points, so its middle is at 306. A centred word starts
        // left of 306 and far right of the 72-point margin.
        EXPECT_GT(x, 250.0) << word;
        EXPECT_LT(x, 306.0) << word;
    }
    EXPECT_NEAR(xMinOf(QStringLiteral("left")), 72.0, 1.5);
}

TEST(PullListPrinter, GeometryFollowsThePrinter)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    const int dpi = printer.resolution();
    const PrintGeometry g = PullListPrinter::geometryFor(printer);
    // One inch of left margin, in device pixels.
    EXPECT_EQ(g.left, dpi);
    // The block is the page width minus one inch on each side. At 1200 dpi that is 10200 - 2400 =
    // 7800.
    EXPECT_EQ(g.blockWidth, dpi * 17 / 2 - 2 * dpi); // 8.5 inches wide
    EXPECT_EQ(g.top, dpi / 2);
    // The block is the page height minus half an inch at the top and half at the bottom. At 1200
    // dpi that is 13200 - 1200 = 12000.
    EXPECT_EQ(g.blockHeight, dpi * 11 - dpi);         // 11 inches high
}

} // namespace
} // namespace varnolt::test
