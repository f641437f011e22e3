/*
 * These tests save a sample pull list as RTF through PullListFixture. They then run the external
 * readers unrtf and pandoc on the file and check that each reads back the expected lines. run
 * finds the program on the path, waits up to SystemViewBoundMs, expects exit code 0 and returns
 * its standard output. unrtfLines turns unrtf's HTML into one plain line per <br>. When a reader
 * is not installed, the test fails with a message instead of being skipped.
 */
#include "support/PullListFixture.h"
#include "support/SystemView.h"

#include "core/output/SavePullList.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace varnolt::test {
namespace {

// Runs a program on a file and returns its standard output as UTF-8 text.
QString run(const QString &program, const QStringList &arguments)
{
    const QString exe = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(exe.isEmpty()) << program.toStdString() << " is not installed";
    // Without the program there is nothing to run; the empty text makes the caller's comparison
    // fail after the message above.
    if (exe.isEmpty())
        return {};
    QProcess p;
    p.start(exe, arguments);
    EXPECT_TRUE(p.waitForFinished(SystemViewBoundMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// unrtf's HTML body as lines: one per <br>, tags removed, entities decoded.
QStringList unrtfLines(const QString &html)
{
    const qsizetype start = html.indexOf(QStringLiteral("<body>"));
    const qsizetype end = html.indexOf(QStringLiteral("</body>"));
    // The body is the text between the two tags; 6 is the length of "<body>".
    QString body = html.mid(start + 6, end - start - 6);
    // Newlines are dropped so that only <br> marks a line break.
    body.remove(QChar(u'\n'));
    QStringList lines = body.split(QStringLiteral("<br>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // Captures an optional "#" and the entity name or decimal number.
    static const QRegularExpression entity(QStringLiteral("&(#?)([A-Za-z0-9]+);"));
    // Only the named entities these samples produce are known; any other name fails the test and
    // decodes to nothing.
    const QHash<QString, QString> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"eacute", "\u00E9"},
        {"oacute", "\u00F3"}, {"Omega", "\u03A9"}, {"euro", "\u20AC"}, {"ldquo", "\u201C"}, {"rdquo", "\u201D"},
        {"mdash", "\u2014"}, {"trade", "\u2122"}, {"hellip", "\u2026"}, {"dagger", "\u2020"},
        {"nbsp", " "}};
    for (QString &line : lines) {
        line.remove(tag);
        QString decoded;
        qsizetype at = 0;
        // Copies the text between matches and appends each entity's decoded form.
        for (auto it = entity.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            decoded += line.mid(at, m.capturedStart() - at);
            if (m.captured(1) == QStringLiteral("#")) {
                // A numeric entity is read as a decimal code point.
                const char32_t c = m.captured(2).toUInt();
                decoded += QChar::fromUcs4(c);
            } else {
                EXPECT_TRUE(named.contains(m.captured(2))) << m.captured(0).toStdString();
                decoded += named.value(m.captured(2));
            }
            at = m.capturedEnd();
        }
        // Appends whatever follows the last entity.
        line = decoded + line.mid(at);
    }
    return lines;
}

class RtfPeers : public PullListFixture
{
protected:
    // Saves a pull list with accents, braces, backslashes and characters outside the
    // Macintosh character set, and returns the file.
    QString saveSample()
    {
        session.prefs.UserName = QStringLiteral("Ren\u00E9");
        setLayout("true", "true", "true");
        // The first row mixes an accent, braces and a backslash; the rows below add characters
        // outside the Macintosh set.
        setRows(2, {{"Caf\u00E9 {Deluxe} #1", "A\\B", "3.50"}});
        setRows(6, {{"\u0141\u00F3d\u017A Stories #2", "C1", "2.99"},
                    {"\u4E2D Squad #3", "C2", "1.00"}});
        setTotals(3, 3, 749);
        // The path the fixture's prompter answers when the save asks where to write.
        prompter.saveAnswer = home.root() + QStringLiteral("/Pull List.rtf");
        EXPECT_EQ(save(), SaveOutcome::Saved);
        return prompter.saveAnswer;
    }

    // Empty entries stand for blank lines between paragraphs.
    const QStringList expectedLines = {
        QStringLiteral("Ren\u00E9's Pull List For 07-13-2005."),
        {},
        {},
        QStringLiteral("DC COMICS"),
        QStringLiteral("Caf\u00E9 {Deluxe} #1, A\\B, $3.50"),
        {},
        QStringLiteral("OTHERS"),
        QStringLiteral("\u0141\u00F3d\u017A Stories #2, C1, $2.99"),
        QStringLiteral("\u4E2D Squad #3, C2, $1.00"),
        {},
        {},
        QStringLiteral("3 out of 3 titles selected totalling $7.49."),
    };
};

TEST_F(RtfPeers, UnrtfReadsEveryLine)
{
    const QString file = saveSample();
    EXPECT_EQ(unrtfLines(run(QStringLiteral("unrtf"), {QStringLiteral("--html"), file})),
              expectedLines);
}

TEST_F(RtfPeers, PandocReadsEveryLine)
{
    const QString file = saveSample();
    const QString text = run(QStringLiteral("pandoc"),
                             {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                              QStringLiteral("plain"), QStringLiteral("--wrap=none"), file});
    // pandoc drops empty paragraphs and puts a blank line between the others.
    QStringList lines = text.split(QChar(u'\n'), Qt::SkipEmptyParts);
    QStringList expected = expectedLines;
    // Removes the blank entries so the list matches pandoc's output, which has no empty
    // paragraphs.
    expected.removeAll(QString());
    EXPECT_EQ(lines, expected);
}

// Typographic characters of the Macintosh set, which pandoc 2.17 maps wrongly (its table
// differs from Apple's above 0x9F); unrtf reads them as written.
TEST_F(RtfPeers, UnrtfReadsMacintoshSymbols)
{
    const QString title = QStringLiteral("\u201CQuoted\u201D \u2014 \u03A9\u2122 \u2026 \u20AC5 \u2020");
    setLayout("false", "false", "false", "false");
    setRows(1, {{title, "", ""}});
    prompter.saveAnswer = home.root() + QStringLiteral("/symbols.rtf");
    ASSERT_EQ(save(), SaveOutcome::Saved);
    // The title's line must come back with every symbol intact.
    const QStringList lines =
        unrtfLines(run(QStringLiteral("unrtf"), {QStringLiteral("--html"), prompter.saveAnswer}));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], title);
}

} // namespace
// Control characters in a downloaded title: both readers get the line whole, price included.
TEST_F(RtfPeers, ControlCharactersInATitleKeepTheLineWhole)
{
    // The explicit length keeps the NUL after "Nul" from ending the string.
    const QString title = QString::fromUtf16(u"Nul\u0000X Bell\u0007 Del\u007F\tTab #1", 24);
    setLayout("false", "true", "false", "false");
    setRows(1, {{title, "", "3.50"}});
    prompter.saveAnswer = home.root() + QStringLiteral("/control.rtf");
    ASSERT_EQ(save(), SaveOutcome::Saved);
    // The control characters vanish, and the tab and spaces fold into single spaces.
    const QString expected = QStringLiteral("NulX Bell Del Tab #1, $3.50");

    const QStringList lines =
        unrtfLines(run(QStringLiteral("unrtf"), {QStringLiteral("--html"), prompter.saveAnswer}));
    ASSERT_EQ(lines.size(), 4);
    // simplified collapses runs of whitespace, so only the visible text and the price are
    // compared.
    EXPECT_EQ(lines[2].simplified(), expected);

    const QString text = run(QStringLiteral("pandoc"),
                             {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"),
                              QStringLiteral("plain"), QStringLiteral("--wrap=none"),
                              prompter.saveAnswer});
    // Tested with contains because pandoc's output holds the document's other lines as well.
    EXPECT_TRUE(text.simplified().contains(expected)) << text.toStdString();
}

} // namespace varnolt::test
