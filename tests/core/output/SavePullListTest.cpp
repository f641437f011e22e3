/*
 * Drives the pull-list save command through PullListFixture. The fixture's fake prompter answers
 * the save prompt with saveAnswer and records proposed paths and messages, and its sounds record
 * what was played. save() builds the document from the ticked rows, asks for a path, writes the
 * RTF and returns a SaveOutcome. The tests check the proposed name, the exact bytes, cancelling,
 * an empty selection and failed writes. They also check that a save killed at any rename leaves
 * the folder clean once the next save has run.
 */
#include "support/PullListFixture.h"
#include "support/FailingSyscalls.h"
#include "support/SystemView.h"
#include "support/UnwritableFolder.h"

#include "core/output/SavePullList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>
#include <unistd.h>

namespace varnolt::test {
namespace {

namespace Faults = FailingSyscalls;

class SaveCommand : public PullListFixture
{
protected:
    // Two list boxes each get one row of title, code and price, with the summary off and a fixed
    // date, so the document carries the same text as the RTF worked example.
    SaveCommand()
    {
        setLayout("false", "true", "false");
        setRows(2, {{"Caf\u00E9 Tales #2", "D1", "3.50"}});
        setRows(4, {{"Sample Title #1", "M1", "2.99"}});
        session.prefs.IncludeSummaryCheckValue = QStringLiteral("false");
        session.printWindow.FormattedDate = QStringLiteral("01-02-2008");
    }

    // The document of the worked example: one style, heading, empty line, two items.
    const QByteArray expected =
        "{\\rtf1\\mac{\\fonttbl{\\f1\\fnil System;}}{\\colortbl;\\red0\\green0\\blue0;}\\ql\\f1"
        "\\fs20\\cf1\\b0\\i0\\ulnone\\expnd0\\outl0\\shad0 Reader's Pull List For 01-02-2008."
        "\\par \\par Caf\\'8E Tales #2, $3.50\\par Sample Title #1, $2.99\\par }";
};

TEST_F(SaveCommand, ProposesTheWeeksNameAndSavesTheDocument)
{
    // The fake prompt returns this path as the user's choice.
    prompter.saveAnswer = home.root() + QStringLiteral("/mine.rtf");
    EXPECT_EQ(save(), SaveOutcome::Saved);

    ASSERT_EQ(prompter.savePrompts.size(), 1);
    // Only the file name is checked, since the folder the prompt proposes is not fixed here.
    EXPECT_EQ(QFileInfo(prompter.savePrompts[0]).fileName(),
              QStringLiteral("Pull List For 01-02-2008.rtf"));
    EXPECT_EQ(home.read(prompter.saveAnswer), expected);
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::Saved}));
    EXPECT_TRUE(prompter.messages.isEmpty());
    // The field keeps the whole document.
    EXPECT_TRUE(output().startsWith(QStringLiteral("Reader's Pull List For 01-02-2008.\r\r")));
}

TEST_F(SaveCommand, ProposedNameIsAPlainFileName)
{
    EXPECT_EQ(proposedPullListName(QStringLiteral("07-13-2005")),
              QStringLiteral("Pull List For 07-13-2005.rtf"));
    // Slashes in the date become dashes, so a date cannot add folders to the name; the dots stay.
    // An empty date still gives a name.
    EXPECT_EQ(proposedPullListName(QStringLiteral("07/13/../2005")),
              QStringLiteral("Pull List For 07-13-..-2005.rtf"));
    EXPECT_EQ(proposedPullListName(QString()), QStringLiteral("Pull List For .rtf"));
}

TEST_F(SaveCommand, SoundOnlyWhenTheSettingIsTrue)
{
    // Of these values only the exact "TRUE" plays the sound, and every save still writes the same
    // bytes.
    for (const char *setting : {"false", "", "yes", "TRUE"}) {
        SCOPED_TRACE(setting);
        sounds.played.clear();
        session.prefs.UseSoundsCheckValue = QString::fromUtf8(setting);
        prompter.saveAnswer = home.root() + QStringLiteral("/a.rtf");
        EXPECT_EQ(save(), SaveOutcome::Saved);
        EXPECT_EQ(home.read(prompter.saveAnswer), expected);
        EXPECT_EQ(sounds.played.size(), qstrcmp(setting, "TRUE") == 0 ? 1 : 0);
    }
}

TEST_F(SaveCommand, CancelWritesNothingAndSaysNothing)
{
    // An empty answer stands for a cancelled prompt.
    prompter.saveAnswer.clear();
    EXPECT_EQ(save(), SaveOutcome::Cancelled);
    EXPECT_EQ(prompter.savePrompts.size(), 1);
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(QDir(home.root()).entryList(QDir::Files), QStringList());
    // The document is built before the prompt, so the field holds it even after a cancel.
    EXPECT_TRUE(output().startsWith(QStringLiteral("Reader's Pull List For")));
}

TEST_F(SaveCommand, NothingTickedAsksNothing)
{
    // With every row of both list boxes unticked, the command stops before any prompt and writes
    // nothing.
    session.main.listBox(2).setTicks({false});
    session.main.listBox(4).setTicks({false});
    prompter.saveAnswer = home.root() + QStringLiteral("/a.rtf");
    EXPECT_EQ(save(), SaveOutcome::NothingSelected);
    EXPECT_TRUE(prompter.savePrompts.isEmpty());
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_FALSE(QFile::exists(prompter.saveAnswer));
}

TEST_F(SaveCommand, SavingAgainReplacesALongerFileWithTheSameBytes)
{
    // 10000 bytes outlast the document, so the first save proves the old tail is gone and the
    // second that saving again gives the same bytes.
    const QString path = home.write(QStringLiteral("list.rtf"), QByteArray(10000, 'x'));
    prompter.saveAnswer = path;
    EXPECT_EQ(save(), SaveOutcome::Saved);
    EXPECT_EQ(home.read(path), expected);
    EXPECT_EQ(save(), SaveOutcome::Saved);
    EXPECT_EQ(home.read(path), expected);
}

TEST_F(SaveCommand, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    const QString path = home.write(QStringLiteral("locked/Pull List.rtf"), "old list");
    // Where the folder cannot be made unwritable, the case is skipped rather than passed.
    UnwritableFolder locked(QFileInfo(path).path());
    if (!locked.holds())
        GTEST_SKIP() << "cannot make a folder unwritable here";

    prompter.saveAnswer = path;
    EXPECT_EQ(save(), SaveOutcome::Failed);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("Pull List.rtf")))
        << prompter.messages[0].toStdString();
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("could not be written")));
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(home.read(path), QByteArray("old list"));
}

TEST_F(SaveCommand, AMissingFolderIsReported)
{
    // The folder "gone" does not exist, so the write fails and the single message names the file.
    prompter.saveAnswer = home.root() + QStringLiteral("/gone/list.rtf");
    EXPECT_EQ(save(), SaveOutcome::Failed);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("list.rtf")));
    EXPECT_TRUE(sounds.played.isEmpty());
}

// The program killed while it replaces the user's file (at each rename and link of a save):
// the file holds the old list or the new one, and once the next save into that folder has run,
// nothing of the killed save stands beside it. The user's own files stay, names of the same
// shape included.
TEST_F(SaveCommand, AKilledSaveLeavesNothingAfterTheNextSave)
{
    const QByteArray lastWeek = "the list of last week";
    const QString path = home.write(QStringLiteral("lists/Pull List For 01-02-2008.rtf"), lastWeek);
    const QString folder = QFileInfo(path).path();
    // Names shaped like temporaries beside the list; the cleanup after a killed save must leave
    // every one of them with its content.
    const QStringList mine = {QStringLiteral("Pull List For 01-02-2008.rtf.Ab3dE9"),
                              QStringLiteral("Pull List For 01-02-2008.rtf.backup"),
                              QStringLiteral("Pull List For 01-02-2008.rtf.abcdefghijkl"),
                              QStringLiteral("Pull List For 01-02-2008.rtf.old")};
    for (const QString &name : mine)
        home.write(folder + u'/' + name, "mine");
    const auto files = [&] {
        // Hidden and system files are listed too, so a dot-named leftover would show; sorting by
        // name makes the lists comparable.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    };
    const QStringList expectedFiles = files();
    prompter.saveAnswer = path;

    // One save with counting only gives the number of rename and link calls; each is a point where
    // a kill is tried.
    Faults::countOnly();
    ASSERT_EQ(save(), SaveOutcome::Saved);
    Faults::disarm();
    const int steps = Faults::calls(Faults::Call::Rename);
    ASSERT_GE(steps, 1);

    for (int nth = 1; nth <= steps; ++nth) {
        const std::string step = "killed at rename or link #" + std::to_string(nth);
        // The file is reset to last week's list each round, so every kill starts from the same
        // state.
        home.write(path, lastWeek);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child exits with code 0 at the nth call. _exit skips the atexit handlers and
            // buffered output it shares with the test, and its code 1 marks a save that never
            // reached that call.
            Faults::exitAt(Faults::Call::Rename, nth, 0);
            save();
            _exit(1);
        }
        int status = 0;
        ASSERT_TRUE(test::awaitExit(child, &status)) << step << ": the save never ended";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << step << ": not killed";
        const QByteArray afterKill = home.read(path);
        // The killed save may leave the old list or the new one, but never a cut file.
        EXPECT_TRUE(afterKill == lastWeek || afterKill == expected) << step << ": " << afterKill.toStdString();

        // The next save in the test process must remove whatever the killed one left, write the
        // exact document and leave the user's files untouched.
        EXPECT_EQ(save(), SaveOutcome::Saved) << step;
        EXPECT_EQ(files(), expectedFiles) << step;
        EXPECT_EQ(home.read(path), expected) << step;
        for (const QString &name : mine)
            EXPECT_EQ(home.read(folder + u'/' + name), QByteArray("mine")) << step << ": " << name.toStdString();
    }
}

} // namespace
} // namespace varnolt::test
