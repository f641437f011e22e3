/*
 * Checks how the favorites and exclusions keyword files and the remembered-selections file are
 * loaded into a Session and saved from it, using files in the SelectionTest fixture's home folder.
 * Loading splits lines on LF, CRLF or a lone CR, keeps duplicates, and sorts without regard to
 * case. A file that is missing or cannot be read leaves the in-memory list as it was. A file that
 * exists but cannot be read is reported through the session's prompter and is not overwritten
 * afterwards. Saving merges the ticks from This Week and Next Week, sorts them, writes one per
 * line, and reports any failure through an error string.
 */
#include "core/app/Globals.h"

#include "SelectionFixture.h"

#include "support/FakePrompter.h"

#include <QDir>
#include <QFile>

using namespace varnolt;

namespace {

class KeywordFilesTest : public test::SelectionTest
{
protected:
    QString write(const QString &path, const QByteArray &bytes)
    {
        return home.write(path, bytes);
    }
};

// Bytes written to both keyword files, and the list each loader is expected to produce from them.
struct KeywordFileCase
{
    const char *name;
    QByteArray bytes;
    QStringList expected;
};

class KeywordFileContentTest : public KeywordFilesTest,
                               public ::testing::WithParamInterface<KeywordFileCase>
{
};

// Writing the same bytes to both files lets one table show that the favorites and exclusions
// loaders follow the same rules.
TEST_P(KeywordFileContentTest, LoadsLinesAsReadAndSorted)
{
    const KeywordFileCase &c = GetParam();
    write(session.paths.favoritesFile(), c.bytes);
    write(session.paths.exclusionsFile(), c.bytes);
    Globals::LoadFavoritesData(session);
    Globals::LoadExclusionsData(session);
    EXPECT_EQ(session.FavoritesList.keywords(), c.expected);
    EXPECT_EQ(session.ExclusionsList.keywords(), c.expected);
}

// "conan" sorts before "Hellboy", so the sort ignores case, and a last line without a newline
// still counts. Lines that are empty or hold only blanks are dropped, but blanks around text are
// kept. A lone 0xE9 byte is not valid UTF-8 and loads as é.
INSTANTIATE_TEST_SUITE_P(
    Files, KeywordFileContentTest,
    ::testing::Values(
        KeywordFileCase{"DuplicatesKeptAndSorted", "Zorro\nArchie\nZorro\n", {"Archie", "Zorro", "Zorro"}},
        KeywordFileCase{"CrLfAndCr", "spawn\r\nHellboy\rconan", {"conan", "Hellboy", "spawn"}},
        KeywordFileCase{"BlankLinesAreNoKeywords", "hulk\n\n Hulk \n  \n", {" Hulk ", "hulk"}},
        KeywordFileCase{"EmptyFile", "", {}},
        KeywordFileCase{"Latin1", "caf\xe9\n", {QStringLiteral("caf\u00e9")}}),
    [](const auto &info) { return std::string(info.param.name); });

// Each list is loaded once while its file exists, so the test can then show that a missing file
// leaves the loaded list unchanged. RememList is set by hand for the same check on the remembered
// file.
TEST_F(KeywordFilesTest, MissingOrUnreadableFileKeepsTheList)
{
    write(session.paths.favoritesFile(), "kept\n");
    write(session.paths.exclusionsFile(), "kept too\n");
    Globals::LoadFavoritesData(session);
    Globals::LoadExclusionsData(session);
    QFile::remove(session.paths.favoritesFile());
    QFile::remove(session.paths.exclusionsFile());
    session.printWindow.RememList = {"still here"};
    Globals::LoadFavoritesData(session);
    Globals::LoadExclusionsData(session);
    Globals::LoadRememData(session);
    EXPECT_EQ(session.FavoritesList.keywords(), QStringList({"kept"}));
    EXPECT_EQ(session.ExclusionsList.keywords(), QStringList({"kept too"}));
    EXPECT_EQ(session.printWindow.RememList, QStringList({"still here"}));

    // A folder where the file should be cannot be read either.
    QDir().mkpath(session.paths.favoritesFile());
    Globals::LoadFavoritesData(session);
    EXPECT_EQ(session.FavoritesList.keywords(), QStringList({"kept"}));

    // Emptying the file empties the list.
    write(session.paths.exclusionsFile(), "");
    Globals::LoadExclusionsData(session);
    EXPECT_TRUE(session.ExclusionsList.keywords().isEmpty());
}

// Start-up names a keyword file that is there but cannot be read, and a first start (no files)
// says nothing; the unreadable file is then kept from being rewritten.
TEST_F(KeywordFilesTest, AnUnreadableKeywordFileIsNamedAtStartAndAMissingOneIsNot)
{
    // FakePrompter collects every message. A first start with no files at all must add none.
    test::FakePrompter prompter;
    session.setPrompter(&prompter);
    Globals::LoadFavoritesData(session);
    Globals::LoadExclusionsData(session);
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Two unreadable files: one holds bytes that are not text, and the other is a folder. Each
    // must be named once, favorites first.
    const QByteArray notText("\x7f" "ELF\x02\x01\x01\0\0\0", 10);
    write(session.paths.favoritesFile(), notText);
    QDir().mkpath(session.paths.exclusionsFile());
    Globals::LoadFavoritesData(session);
    Globals::LoadExclusionsData(session);
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("\u201CComic Favorites\u201D")))
        << prompter.messages[0].toStdString();
    EXPECT_TRUE(prompter.messages[1].contains(QStringLiteral("\u201CComic Exclusions\u201D")))
        << prompter.messages[1].toStdString();

    // add returns false and the file keeps its exact bytes, so a file that could not be read is
    // never replaced by the small list in memory.
    EXPECT_FALSE(session.FavoritesList.add(QStringLiteral("Hellboy")));
    EXPECT_EQ(home.read(session.paths.favoritesFile()), notText);
    // The prompter is a local, so it is detached before the fixture's session outlives it.
    session.setPrompter(nullptr);
}

TEST_F(KeywordFilesTest, RememberedSelectionsRoundTrip)
{
    // ArchiveWeek ticks are not saved. The empty title is saved, sorts first and becomes an empty
    // line, and a title ticked in both weeks is written twice.
    session.printWindow.ThisWeek = {"Batman #600", "Zorro #1", ""};
    session.printWindow.NextWeek = {"Batman #600", "Archie #3"};
    session.printWindow.ArchiveWeek = {"Not Remembered"};
    ASSERT_TRUE(home.paths().createFolders());
    ASSERT_TRUE(Globals::SaveRememberedSelections(session));
    const QStringList expected = {"", "Archie #3", "Batman #600", "Batman #600", "Zorro #1"};
    EXPECT_EQ(session.printWindow.RememList, expected);
    EXPECT_EQ(home.read(session.paths.rememberedSelectionsFile()),
              QByteArray("\nArchie #3\nBatman #600\nBatman #600\nZorro #1\n"));

    // A fresh Session on the same paths shows that the list comes from the file and not from
    // memory.
    Session next(home.paths());
    Globals::LoadRememData(next);
    EXPECT_EQ(next.printWindow.RememList, expected); // file order, unsorted on load

    // Nothing ticked in either week: the file is replaced by an empty one.
    session.printWindow.ThisWeek.clear();
    session.printWindow.NextWeek.clear();
    ASSERT_TRUE(Globals::SaveRememberedSelections(session));
    EXPECT_TRUE(QFile::exists(session.paths.rememberedSelectionsFile()));
    EXPECT_TRUE(home.read(session.paths.rememberedSelectionsFile()).isEmpty());
}

// A remembered file edited elsewhere: one Latin-1 line among UTF-8 ones must not cost the
// UTF-8 titles their ticks.
TEST_F(KeywordFilesTest, OneStrayByteKeepsTheOtherRememberedTicks)
{
    // The first line is UTF-8 and the second carries a lone 0xEF byte. Decoding line by line gives
    // both titles, and "na\xEFve" still ticks "Naïve", so matching a remembered title ignores
    // case.
    write(session.paths.rememberedSelectionsFile(), "Caf\xC3\xA9 Tales #2\nna\xEFve #1\n");
    Globals::LoadRememData(session);
    setList(1, {test::row(QStringLiteral("Caf\u00E9 Tales #2")), test::row(QStringLiteral("Na\u00EFve #1"))});
    Globals::SelectRemem(session);
    EXPECT_EQ(ticked(1), QStringList({QStringLiteral("Caf\u00E9 Tales #2"), QStringLiteral("Na\u00EFve #1")}));
}

TEST_F(KeywordFilesTest, FailedSaveReportsAnError)
{
    // A plain file where the "Temp Data" folder should be: the file cannot be created.
    write(session.paths.tempDataFolder(), "not a folder");
    session.printWindow.ThisWeek = {"New #1"};
    QString error;
    EXPECT_FALSE(Globals::SaveRememberedSelections(session, &error));
    EXPECT_FALSE(error.isEmpty());
    // The save fails without touching the file that blocks the folder.
    EXPECT_EQ(home.read(session.paths.tempDataFolder()), QByteArray("not a folder"));
}

} // namespace
