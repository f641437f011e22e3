#include "core/platform/AppPaths.h"
#include "core/platform/IsolatedText.h"
#include "core/platform/SingleInstance.h"

#include "support/BidiIsolates.h"
#include "support/LockTakers.h"
#include "support/SystemView.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

using namespace varnolt;
using test::TempHome;

namespace {

// A character a reader cannot see, or that moves what is shown around it.
bool unseen(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// The paragraph breaks a name brings into the sentence that names it.
QString breaksOf(const QString &name)
{
    QString breaks;
    for (const QChar c : name)
        if (c.direction() == QChar::DirB)
            breaks += c;
    return breaks;
}

struct FolderCase
{
    const char *name;
    QString folder;  // the data folder's name, in the home
    QString written; // the folder as the command writes it, after the home's path
};

void PrintTo(const FolderCase &row, std::ostream *os)
{
    *os << row.name;
}

class LockInAFolderNamed : public ::testing::TestWithParam<FolderCase>
{
};

// Whatever the data folder's name holds, the alert's sentence keeps its words outside the
// name's isolate (a name that can turn nothing stands in it as it is), and the command stands
// on its own: what it shows holds no character that
// hides or turns the text around (those are written as octal escapes of their bytes), an
// ordinary path keeps its plain quoted form, and run by the shell it removes exactly what
// stands at the lock's name, nothing beside it.
TEST_P(LockInAFolderNamed, TheAlertKeepsItsWordsAndTheCommandRemovesTheLock)
{
    const FolderCase &row = GetParam();
    TempHome home;
    const QString root = home.root() + u'/' + row.folder;
    const AppPaths paths(home.root() + QStringLiteral("/config"), root);
    const QString lock = SingleInstance::lockPath(paths);
    ASSERT_TRUE(QDir().mkpath(lock + QStringLiteral("/inside")));
    const QString neighbour = home.write(paths.dataFolder() + QStringLiteral("/Varnolt.lock.keep"), "mine");
    // The same folder without the characters a reader cannot see, with its own lock beside it:
    // a command that lost one of them would remove that lock instead.
    QString seenFolder = row.folder;
    seenFolder.removeIf(unseen);
    const QString lookAlike = SingleInstance::lockPath(
        AppPaths(home.root() + QStringLiteral("/config"), home.root() + u'/' + seenFolder));
    if (seenFolder != row.folder)
        ASSERT_TRUE(QDir().mkpath(lookAlike + QStringLiteral("/inside")));

    SingleInstance instance(paths);
    ASSERT_EQ(instance.acquire(), SingleInstance::Result::Undecided);
    // A path that can turn nothing goes in as it is; any other is set apart.
    const QString message = turnsText(lock) ? test::outsideIsolates(instance.message()) : instance.message();
    EXPECT_EQ(message.toStdString(),
              (QStringLiteral("Its lock file \u201C") + (turnsText(lock) ? breaksOf(lock) : lock)
               + QStringLiteral("\u201D is a folder, not a file. This copy quits now. If Varnolt is not "
                                "running, remove it with this command in a terminal and start Varnolt "
                                "again:"))
                  .toStdString());

    const QString command = instance.command();
    EXPECT_EQ(command.toStdString(),
              (QStringLiteral("rm -r -- '") + home.root() + u'/' + row.written + lock.mid(root.size()) + u'\'')
                  .toStdString());
    for (const QChar c : command)
        EXPECT_FALSE(unseen(c)) << "the command shows U+" << QString::number(c.unicode(), 16).toStdString();

    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedChannels);
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    ASSERT_TRUE(shell.waitForFinished(test::SystemViewBoundMs));
    EXPECT_EQ(shell.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(lock)) << "bash removed something else";
    EXPECT_TRUE(QFileInfo::exists(neighbour));
    if (seenFolder != row.folder)
        EXPECT_TRUE(QFileInfo::exists(lookAlike + QStringLiteral("/inside"))) << "bash removed the look-alike";
    EXPECT_TRUE(QFileInfo(paths.dataFolder()).isDir());
}

// The escapes are those of the name's UTF-8 bytes: U+202E is E2 80 AE.
INSTANTIATE_TEST_SUITE_P(
    , LockInAFolderNamed,
    ::testing::Values(
        FolderCase{"Plain", QStringLiteral("Varnolt Data"), QStringLiteral("Varnolt Data")},
        FolderCase{"WithAQuote", QStringLiteral("Reader's"), QStringLiteral("Reader'\\''s")},
        FolderCase{"OtherScripts", QStringLiteral("\u05E7\u05D5\u05DE\u05D9\u05E7\u05E1 \u00C9t\u00E9"),
                   QStringLiteral("\u05E7\u05D5\u05DE\u05D9\u05E7\u05E1 \u00C9t\u00E9")},
        FolderCase{"ARightToLeftOverride", QStringLiteral("x\u202Egnp"), QStringLiteral("x'$'\\342\\200\\256''gnp")},
        FolderCase{"AQuoteBesideAnOverride", QStringLiteral("it's\u202E'"),
                   QStringLiteral("it'\\''s'$'\\342\\200\\256'''\\''")},
        FolderCase{"ANewline", QStringLiteral("a\nb"), QStringLiteral("a'$'\\012''b")},
        FolderCase{"ATabAndATerminalEscape", QStringLiteral("a\t\u001B[7mb"),
                   QStringLiteral("a'$'\\011\\033''[7mb")},
        FolderCase{"IsolatesAndMarks", QStringLiteral("\u2066\u200Fz\u2069"),
                   QStringLiteral("'$'\\342\\201\\246\\342\\200\\217''z'$'\\342\\201\\251''")},
        FolderCase{"ALineSeparatorAndASoftHyphen", QStringLiteral("a\u2028b\u00AD"),
                   QStringLiteral("a'$'\\342\\200\\250''b'$'\\302\\255''")},
        // U+FEFF, ZERO WIDTH NO-BREAK SPACE, is EF BB BF; alone it looks like a byte-order mark.
        FolderCase{"ANoBreakSpaceOfNoWidthFirst", QStringLiteral("\uFEFFComics"),
                   QStringLiteral("'$'\\357\\273\\277''Comics")},
        FolderCase{"ANoBreakSpaceOfNoWidthWithin", QStringLiteral("x\uFEFFComics"),
                   QStringLiteral("x'$'\\357\\273\\277''Comics")}),
    [](const auto &info) { return std::string(info.param.name); });

// A program holding the lock in a folder whose name turns text around: the folder is set apart in
// the sentence, whose words read as written; the program's name, which turns nothing, stands in
// it as it is.
TEST(LockHeldInAFolderNamed, ByAnotherProgramSetsTheFolderApart)
{
    TempHome home;
    const AppPaths paths(home.root() + QStringLiteral("/config"), home.root() + QStringLiteral("/x\u202Egnp"));
    ASSERT_TRUE(QDir().mkpath(paths.dataFolder()));
    const QString lock = SingleInstance::lockPath(paths);
    test::FlockHolder holder(lock);
    ASSERT_TRUE(holder.ready());
    SingleInstance instance(paths);
    ASSERT_EQ(instance.acquire(), SingleInstance::Result::HeldByOtherProgram) << instance.message().toStdString();
    const QString message = instance.message();

    EXPECT_TRUE(message.startsWith(QStringLiteral("The program \u201Cflock\u201D (process %1) holds the "
                                                  "lock on \u201C\u2068%2\u2069\u201D, which")
                                       .arg(QString::number(holder.pid()), lock)))
        << message.toStdString();
    EXPECT_EQ(test::outsideIsolates(message).toStdString(),
              QStringLiteral("The program \u201Cflock\u201D (process %1) holds the lock on \u201C\u201D, which keeps "
                             "two copies of Varnolt from writing over each other's files; no copy of Varnolt can "
                             "start while it does. Quit that program and start Varnolt again. Varnolt quits now.")
                  .arg(holder.pid())
                  .toStdString());
    EXPECT_TRUE(holder.release());
}

} // namespace
