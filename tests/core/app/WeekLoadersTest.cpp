/*
 * Drives the Globals loaders on a Session built over a temporary home, with this week's, next
 * week's and one archived list written as text files. The fixture's helpers imitate the main
 * window: userTick sets a row's check state, then recounts and saves the shown week's ticks.
 * showNextWeek and showThisWeek save the week being left before loading or restoring the other.
 * The tests check what each loader changes and what it leaves, including on missing or damaged
 * files, and what the quit remembers.
 */
#include "core/app/Globals.h"
#include "core/app/Session.h"

#include "support/QtPrinters.h"
#include "support/FakeDataFilesUi.h"
#include "support/OddFiles.h"
#include "support/TempHome.h"

#include <QFile>

#include <functional>
#include <ostream>

#include <gtest/gtest.h>

using namespace varnolt;
using test::TempHome;

namespace {

// Five titles in two publisher groups. The favorite keywords tick two of them. The exclusion
// keyword keeps a third unticked even though it also matches a favorite, so the total reads 2 of 5
// at $2.25 + $2.25 = $4.50.
const QByteArray ThisWeekFile = "Shipping This Week: May 5, 2004\n"
                                "DC Comics\n"
                                "MAR040001\tBATMAN #627\t$2.25\n"
                                "MAR040002\tGREEN LANTERN #178\t$2.50\n"
                                "MAR040003\tBATMAN ADVENTURES #3\t$2.25\n"
                                "Marvel Comics\n"
                                "MAR040100\tAMAZING SPIDER-MAN #508\t$2.25\n"
                                "MAR040101\tX-MEN #157\t$2.99\n";

// Three titles; with the fixture's keywords, the favorites pass ticks one of them.
const QByteArray NextWeekFile = "Shipping Next Week: May 12, 2004\n"
                                "DC Comics\n"
                                "APR040001\tBATMAN #628\t$2.25\n"
                                "APR040002\tFLASH #210\t$2.25\n"
                                "Comics\n"
                                "APR040400\tSPAWN #135\t$2.50\n";

// An archive of three titles. The price with a letter in front checks that the price is read from
// its second character on.
const QByteArray ArchiveFile = "Shipping This Week: April 28, 2004\n"
                               "DC Comics\n"
                               "FEB040001\tBATMAN #626\t$2.25\n"
                               "FEB040002\tWONDER WOMAN #204\tX2.25\n"
                               "Magazines\n"
                               "FEB040600\tSTARLOG #323\t$6.99\n";

class LoaderTest : public ::testing::Test
{
protected:
    TempHome home;
    Session session{home.paths()};

    // Both auto-select and remembering are switched on here, so tests that need either off reset
    // it before loading.
    void SetUp() override
    {
        ASSERT_TRUE(session.paths.createFolders());
        session.prefs.SelectFavsCheckValue = QStringLiteral("true");
        session.prefs.RememSelectionsCheckValue = QStringLiteral("true");
        home.write(session.paths.shippingFile(), ThisWeekFile);
        home.write(session.paths.expectedFile(), NextWeekFile);
        home.write(session.paths.archivedListsFolder() + QStringLiteral("/2004-04-28.txt"),
                   ArchiveFile);
        // The expectations show the file's capitals recased in the lists, and the lowercase
        // keywords still match those titles.
        ASSERT_TRUE(session.FavoritesList.setKeywords({"batman", "spider"}));
        ASSERT_TRUE(session.ExclusionsList.setKeywords({"adventures"}));
    }

    ReleaseListModel &list(int n) { return session.main.listBox(n); }
    // Titles of ticked rows, in list-box order 1 to 8 and row order within each box; tests compare
    // this order, not an alphabetical one.
    QStringList tickedAll()
    {
        QStringList out;
        for (int n = 1; n <= 8; ++n)
            for (const ReleaseRow &r : list(n).rows())
                if (r.ticked)
                    out << r.title;
        return out;
    }
    // Rows across all eight list boxes; this is 5 after this week's full load.
    int rowTotal()
    {
        int total = 0;
        for (int n = 1; n <= 8; ++n)
            total += list(n).rowCount();
        return total;
    }
    // A user's click on the tick box of the row bearing title, with the cell handling.
    void userTick(const QString &title, bool on)
    {
        // Every row bearing the title is changed, not just the first. The recount and save follow
        // each change, as the window's cell handling does.
        for (int n = 1; n <= 8; ++n)
            for (int i = 0; i < list(n).rowCount(); ++i)
                if (list(n).row(i).title == title) {
                    list(n).setData(list(n).index(i, 0), on ? Qt::Checked : Qt::Unchecked,
                                    Qt::CheckStateRole);
                    Globals::CountSelectedTitles(session);
                    Globals::SaveShownWeeksSelections(session);
                }
    }
    // The week switch of the main window (button and menu path).
    void showNextWeek()
    {
        // The week being left is saved first. The reload below replaces every row and clears its
        // ticks, so ticks not yet stored would be lost.
        Globals::SaveThisWeeksSelections(session);
        // The first visit runs the full load with its favorites pass. Later visits reload the list
        // alone and put back the ticks stored for that week, so hand ticks and unticks survive.
        if (!session.main.nwLoaded) {
            Globals::LoadExpectedData(session);
        } else {
            Globals::LoadJustExpectedData(session);
            Globals::LoadNextWeeksSelections(session);
        }
        // The loaders leave the pressed flags to the switch, so it sets them itself after loading.
        session.main.twPressed = false;
        session.main.nwPressed = true;
    }
    void showThisWeek()
    {
        Globals::SaveNextWeeksSelections(session);
        if (!session.main.twLoaded) {
            Globals::LoadCurrentData(session);
        } else {
            Globals::LoadJustCurrentData(session);
            Globals::LoadThisWeeksSelections(session);
        }
        session.main.nwPressed = false;
        session.main.twPressed = true;
    }
};

TEST_F(LoaderTest, FullLoadSelectsRecountsFlagsAndStoresTheWeek)
{
    Globals::LoadCurrentData(session);
    EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping This Week: May 5, 2004"));
    // The caption's date gives both the pull list's month-day-year form and ProperDate's
    // year-month-day form.
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("05-05-2004"));
    EXPECT_EQ(session.ProperDate, QStringLiteral("2004-05-05"));
    // Favorites come out ticked in list-box order; the print window's ThisWeek below holds the
    // same titles sorted.
    EXPECT_EQ(tickedAll(), QStringList({"Batman #627", "Amazing Spider-Man #508"}));
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("2 out of 5 titles selected totalling $4.50."));
    EXPECT_TRUE(session.main.twLoaded && session.main.twPressed);
    EXPECT_FALSE(session.main.nwLoaded || session.main.nwPressed);
    EXPECT_EQ(session.printWindow.ThisWeek,
              QStringList({"Amazing Spider-Man #508", "Batman #627"}));

    // Next week's full load sets only its own flags: the switch clears twPressed itself.
    Globals::LoadExpectedData(session);
    EXPECT_TRUE(session.main.twPressed && session.main.nwLoaded && session.main.nwPressed);
    EXPECT_EQ(session.printWindow.NextWeek, QStringList({"Batman #628"}));
    EXPECT_EQ(session.printWindow.ThisWeek.size(), 2);
    // ProperDate follows the latest full load, here next week's.
    EXPECT_EQ(session.ProperDate, QStringLiteral("2004-05-12"));
}

TEST_F(LoaderTest, AutoSelectSettingDecidesThePass)
{
    // Settings compare case-insensitively: "TRUE" runs the favorites pass (2 ticks), and "false"
    // runs none and stores none.
    for (const QString &setting : {QStringLiteral("TRUE"), QStringLiteral("false")}) {
        session.prefs.SelectFavsCheckValue = setting;
        Globals::LoadCurrentData(session);
        const bool on = setting.compare(u"true", Qt::CaseInsensitive) == 0;
        EXPECT_EQ(tickedAll().size(), on ? 2 : 0) << setting.toStdString();
        EXPECT_EQ(session.printWindow.ThisWeek.size(), on ? 2 : 0) << setting.toStdString();
    }
}

TEST_F(LoaderTest, SecondFullLoadDiscardsHandTicks)
{
    Globals::LoadCurrentData(session);
    userTick(QStringLiteral("X-Men #157"), true);
    userTick(QStringLiteral("Batman #627"), false);
    EXPECT_EQ(session.printWindow.ThisWeek, QStringList({"Amazing Spider-Man #508", "X-Men #157"}));
    // A full load over a loaded week reruns the favorites pass from scratch, so the hand tick and
    // the hand untick made above are dropped.
    Globals::LoadCurrentData(session);
    EXPECT_EQ(session.printWindow.ThisWeek,
              QStringList({"Amazing Spider-Man #508", "Batman #627"}));
}

// A loader whose file is missing changes nothing: not the lists, the caption, the dates, the
// totals, the flags nor the stored ticks.
using Loader = bool (*)(Session &, QString *error);
// Each instantiation is one loader, taken through a plain function pointer so that a captureless
// lambda can join the list.
class MissingFileTest : public LoaderTest, public ::testing::WithParamInterface<Loader>
{
};

TEST_P(MissingFileTest, ChangesNothing)
{
    Globals::LoadCurrentData(session);
    userTick(QStringLiteral("X-Men #157"), true);
    // nwLoaded is cleared and NextWeek is seeded, so any loader that touched next week's state
    // would show it.
    session.main.nwLoaded = false;
    session.printWindow.NextWeek = {"Stored"};
    // Both list files are removed; the archive loader is asked for a date that has no file.
    QFile::remove(session.paths.shippingFile());
    QFile::remove(session.paths.expectedFile());

    const QStringList ticksBefore = tickedAll();
    const QString totals = session.selection.totalSelected();
    const QString dates = session.printWindow.FormattedDate + session.ProperDate;
    QString error;
    EXPECT_FALSE(GetParam()(session, &error));
    EXPECT_FALSE(error.isEmpty()) << "the reason for the user";

    // Five rows and three stored ticks (the two favorites plus the hand tick made above) show this
    // week untouched.
    EXPECT_EQ(rowTotal(), 5);
    EXPECT_EQ(tickedAll(), ticksBefore);
    EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping This Week: May 5, 2004"));
    EXPECT_EQ(session.printWindow.CurrentDate, session.main.weekText());
    EXPECT_EQ(session.printWindow.FormattedDate + session.ProperDate, dates);
    EXPECT_EQ(session.selection.totalSelected(), totals);
    EXPECT_TRUE(session.main.twLoaded && session.main.twPressed);
    EXPECT_FALSE(session.main.nwLoaded || session.main.nwPressed);
    EXPECT_EQ(session.printWindow.ThisWeek.size(), 3);
    EXPECT_EQ(session.printWindow.NextWeek, QStringList({"Stored"}));
}

// The last value is a lambda that fixes the archive date, so LoadArchivedData fits the Loader
// signature.
INSTANTIATE_TEST_SUITE_P(Loaders, MissingFileTest,
                         ::testing::Values(&Globals::LoadCurrentData, &Globals::LoadExpectedData,
                                           &Globals::LoadJustCurrentData,
                                           &Globals::LoadJustExpectedData,
                                           [](Session &s, QString *error) {
                                               return Globals::LoadArchivedData(
                                                   s, QStringLiteral("2004-01-01"), error);
                                           }));

// A file that is no weekly list at all: every loader refuses it, naming the file and the
// reason, and the week shown stays; at start-up the alert tells the user and offers the
// download, and the file stays as it is.
struct DamagedCase
{
    const char *name;
    QByteArray bytes;
    // The expected reason text, which goes into the error message after the quoted file name.
    const char *reason;
};

class DamagedListTest : public LoaderTest, public ::testing::WithParamInterface<DamagedCase>
{
protected:
    // Records which windows the session asks to show and which problems it reports, in place of
    // real windows.
    test::FakeDataFilesUi ui;
};

TEST_P(DamagedListTest, IsReportedNotShownAndKept)
{
    const DamagedCase &c = GetParam();
    Globals::LoadCurrentData(session);
    const QString archive = session.paths.archivedListsFolder() + QStringLiteral("/2004-04-28.txt");
    // The same damaged bytes go into all three list files. This overwrites the week just loaded on
    // disk, but not the lists on screen.
    for (const QString &path : {session.paths.shippingFile(), session.paths.expectedFile(), archive})
        home.write(path, c.bytes);

    // Each loader is paired with the file name its error must quote. The lambdas capture session
    // by reference and pass the error pointer through.
    const struct
    {
        const char *file;
        std::function<bool(QString *)> load;
    } loaders[] = {
        {"shipping.txt", [&](QString *e) { return Globals::LoadCurrentData(session, e); }},
        {"expected.txt", [&](QString *e) { return Globals::LoadExpectedData(session, e); }},
        {"shipping.txt", [&](QString *e) { return Globals::LoadJustCurrentData(session, e); }},
        {"expected.txt", [&](QString *e) { return Globals::LoadJustExpectedData(session, e); }},
        {"2004-04-28.txt", [&](QString *e) { return Globals::LoadArchivedData(session, QStringLiteral("2004-04-28"), e); }},
    };
    for (const auto &loader : loaders) {
        QString error;
        EXPECT_FALSE(loader.load(&error)) << loader.file;
        EXPECT_EQ(error, QStringLiteral("The file \u201C%1\u201D is not a weekly release list: %2.")
                             .arg(QString::fromLatin1(loader.file), QString::fromUtf8(c.reason)));
        EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping This Week: May 5, 2004"));
        EXPECT_EQ(rowTotal(), 5);
    }

    // A fresh session meets the damaged shipping file as at start-up, before any week is loaded.
    Session started{home.paths()};
    started.setDataFilesUi(&ui);
    const QString caption = started.main.weekText(); // the caption before any week
    Globals::CheckForData(started);
    EXPECT_EQ(ui.shown, QStringList{QStringLiteral("NoDataFilesAlert")});
    EXPECT_EQ(ui.problems, QStringList{QStringLiteral("The file \u201Cshipping.txt\u201D is not a weekly release list: %1.")
                                           .arg(QString::fromUtf8(c.reason))});
    EXPECT_EQ(started.main.weekText(), caption);
    EXPECT_FALSE(started.main.twLoaded || started.main.twPressed);
    // The check neither deletes nor rewrites the damaged file.
    EXPECT_EQ(home.read(session.paths.shippingFile()), c.bytes);
}

// The explicit lengths keep the embedded NUL bytes, which the one-argument QByteArray constructor
// would stop at. 56 covers the whole NUL case: 32 + 10 + 6 + 1 + 7 characters.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedListTest,
    ::testing::Values(
        DamagedCase{"BinaryBytes", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20),
                    "it holds binary data, not text"},
        DamagedCase{"NulInsideAList", QByteArray("Shipping This Week: May 5, 2004\nDC Comics\nA1\tBAT\0MAN\t$1\n", 56),
                    "it holds binary data, not text"},
        DamagedCase{"ForeignText", "Dear customer,\nDC Comics\nA1\tBATMAN #1\t$2.25\n",
                    "its first line does not read \u201CShipping \u2026 Week:\u201D"},
        DamagedCase{"Empty", "", "its first line, which names the week, is empty"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoaderTest, AnArchiveThatIsNoListFileIsRefusedAtOnce)
{
    // Read whole, 100 MB of nothing took the archive window's thread; 3 GB hung it.
    const QString huge = session.paths.archivedListsFolder() + QStringLiteral("/2004-01-07.txt");
    // A sparse file reports 100 MB without taking that much disk space. The link gives an archive
    // name to a device that never ends.
    ASSERT_TRUE(test::makeSparseFile(huge, 100 * 1024 * 1024));
    ASSERT_TRUE(test::makeLink(QStringLiteral("/dev/zero"),
                               session.paths.archivedListsFolder() + QStringLiteral("/2004-01-14.txt")));
    Globals::LoadCurrentData(session);
    const int rows = rowTotal();
    for (const char *name : {"2004-01-07", "2004-01-14"}) {
        QString error;
        // Each refusal must name the size or the kind of file and must leave the rows loaded
        // before.
        EXPECT_FALSE(Globals::LoadArchivedData(session, QString::fromLatin1(name), &error)) << name;
        EXPECT_TRUE(error.contains(u"too large"_qs) || error.contains(u"not a regular file"_qs))
            << name << ": " << error.toStdString();
        EXPECT_EQ(rowTotal(), rows) << name;
    }
}

TEST_F(LoaderTest, ListOnlyReloadReadsDatesAndRecountsOnly)
{
    Globals::LoadCurrentData(session);
    Globals::LoadExpectedData(session);
    // twPressed is cleared by hand to see that the list-only reload does not set it back.
    session.main.twPressed = false;
    const QStringList stored = session.printWindow.ThisWeek;

    Globals::LoadJustCurrentData(session);
    EXPECT_TRUE(tickedAll().isEmpty()); // no favorites pass, whatever the setting
    EXPECT_EQ(rowTotal(), 5);
    // The list-only reload still rereads the dates: ProperDate returns from next week's date to
    // this week's.
    EXPECT_EQ(session.ProperDate, QStringLiteral("2004-05-05"));
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("0 out of 5 titles selected totalling $0.00."));
    EXPECT_FALSE(session.main.twPressed); // flags are the switch's business
    EXPECT_TRUE(session.main.nwPressed);
    // The stored ticks are not touched; putting them back is LoadThisWeeksSelections' job.
    EXPECT_EQ(session.printWindow.ThisWeek, stored);

    Globals::LoadJustExpectedData(session);
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("05-12-2004"));
}

TEST_F(LoaderTest, WeekSwitchKeepsEachWeeksTicks)
{
    Globals::LoadCurrentData(session);
    userTick(QStringLiteral("Batman #627"), false); // a favorite unticked by hand
    userTick(QStringLiteral("X-Men #157"), true);
    // Next week opens with a full load, so only its one favorite match is ticked.
    showNextWeek();
    EXPECT_EQ(tickedAll(), QStringList({"Batman #628"}));
    userTick(QStringLiteral("Spawn #135"), true);

    // A keyword added meanwhile does not re-run on a week loaded before.
    ASSERT_TRUE(session.FavoritesList.add(QStringLiteral("green")));
    // Back on this week, the list is only reloaded and the saved ticks return. The favorite
    // unticked by hand stays unticked, and the keyword added meanwhile ticks nothing.
    showThisWeek();
    EXPECT_EQ(tickedAll(), QStringList({"Amazing Spider-Man #508", "X-Men #157"}));
    // Next week's favorite and its hand tick come back the same way.
    showNextWeek();
    EXPECT_EQ(tickedAll(), QStringList({"Batman #628", "Spawn #135"}));
}

TEST_F(LoaderTest, ArchiveVisitKeepsBothWeeksAndLeavingRestoresThem)
{
    Globals::LoadCurrentData(session);
    userTick(QStringLiteral("X-Men #157"), true);
    showNextWeek();
    userTick(QStringLiteral("Flash #210"), true);
    const QStringList thisWeek = session.printWindow.ThisWeek;
    const QStringList nextWeek = session.printWindow.NextWeek;
    // Three this-week ticks (two favorites plus one by hand) and two next-week ticks (one
    // favorite, one by hand).
    ASSERT_EQ(thisWeek.size(), 3);
    ASSERT_EQ(nextWeek.size(), 2);

    // The archive's favorites pass ticks its one favorite match, which goes to ArchiveWeek alone.
    // Neither week's button counts as pressed, while both weeks stay loaded.
    ASSERT_TRUE(Globals::LoadArchivedData(session, QStringLiteral("2004-04-28")));
    EXPECT_EQ(session.main.weekText(), QStringLiteral("Shipping This Week: April 28, 2004"));
    EXPECT_EQ(tickedAll(), QStringList({"Batman #626"}));
    EXPECT_EQ(session.printWindow.ArchiveWeek, QStringList({"Batman #626"}));
    EXPECT_FALSE(session.main.twPressed || session.main.nwPressed);
    EXPECT_TRUE(session.main.twLoaded && session.main.nwLoaded);
    // The pull list carries the archive's own date; the update's archive name does not move.
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("04-28-2004"));
    EXPECT_EQ(session.ProperDate, QStringLiteral("2004-05-12"));

    // Ticks made on the archive never reach either week.
    userTick(QStringLiteral("Starlog #323"), true);
    EXPECT_EQ(session.printWindow.ArchiveWeek, QStringList({"Batman #626", "Starlog #323"}));
    EXPECT_EQ(session.printWindow.ThisWeek, thisWeek);
    EXPECT_EQ(session.printWindow.NextWeek, nextWeek);

    // Quitting now remembers the two weeks, not the archive.
    ASSERT_TRUE(Globals::SaveRememberedSelections(session));
    // Five is the three this-week ticks plus the two next-week ones.
    EXPECT_EQ(session.printWindow.RememList.size(), 5);
    EXPECT_FALSE(session.printWindow.RememList.contains(QStringLiteral("Batman #626")));

    // Leaving the archive runs SaveThisWeeksSelections while the archive is shown, yet ThisWeek
    // keeps the week's own ticks. Next week is reloaded as a list, and its ticks are restored.
    showNextWeek();
    EXPECT_EQ(tickedAll(), QStringList({"Batman #628", "Flash #210"}));
    EXPECT_EQ(session.printWindow.ThisWeek, thisWeek);
    showThisWeek();
    // This week's three ticks return in list-box order, and the pull-list date goes back to this
    // week's.
    EXPECT_EQ(tickedAll(), QStringList({"Batman #627", "Amazing Spider-Man #508", "X-Men #157"}));
    EXPECT_EQ(session.printWindow.FormattedDate, QStringLiteral("05-05-2004"));
}

TEST_F(LoaderTest, ArchiveReadsPricesBySecondCharacterAndKeepsLaterSortHeadings)
{
    session.prefs.SelectFavsCheckValue = QStringLiteral("false");
    // Both heading indexes are set before the archive load. Afterwards box 7 keeps its price
    // heading, while box 1 is back on the title heading.
    list(7).setHeadingIndex(ReleaseListModel::PriceColumn);
    list(1).setHeadingIndex(ReleaseListModel::CodeColumn);
    ASSERT_TRUE(Globals::LoadArchivedData(session, QStringLiteral("2004-04-28")));
    // Both prices read 2.25: the first character is dropped whether it is "$" or a letter.
    EXPECT_EQ(list(2).row(0).price, QStringLiteral("2.25"));
    EXPECT_EQ(list(2).row(1).price, QStringLiteral("2.25")); // "X2.25" loses its "X"
    EXPECT_EQ(list(7).headingIndex(), ReleaseListModel::PriceColumn);
    EXPECT_EQ(list(1).headingIndex(), ReleaseListModel::TitleColumn);
    // Auto-select is off in this test, so nothing is ticked and the total covers the archive's 3
    // titles.
    EXPECT_TRUE(tickedAll().isEmpty());
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("0 out of 3 titles selected totalling $0.00."));
}

TEST_F(LoaderTest, ArchiveRowThatIsNoPlainNameLoadsNothing)
{
    // A real list is placed in the data folder, so a name reaching outside the archive folder
    // could find one to load.
    home.write(session.paths.dataFolder() + QStringLiteral("/secret.txt"), ArchiveFile);
    EXPECT_FALSE(Globals::LoadArchivedData(session, QStringLiteral("../secret")));
    // The name is refused before anything loads: there are no rows, and the caption stays the
    // no-data text.
    EXPECT_EQ(rowTotal(), 0);
    EXPECT_EQ(session.main.weekText(), MainWindowState::NoDataText);
}

// The quit remembers the ticks of each week whose list was loaded; while a week was never
// shown, the remembered titles that no loaded list showed stay (they may be that week's, and
// nobody could untick them). With no week shown the file stays as it was read.
struct WeeksShown
{
    const char *name;
    bool thisWeek;       // loaded, and the user unticks the remembered "X-Men #157" there
    bool nextWeek;       // loaded, and the user unticks the remembered "Flash #210" there
    QByteArray remembered; // the file after the quit
};

// Shows only the case name in test output.
void PrintTo(const WeeksShown &c, std::ostream *os) { *os << c.name; }

class RememberedAtQuit : public LoaderTest, public ::testing::WithParamInterface<WeeksShown>
{
};

// Four remembered titles: two appear in this week's list, one in next week's, and one in neither.
const QByteArray RememberedBefore = "Flash #210\nX-Men #157\nGreen Lantern #178\nZatanna #1\n";

TEST_P(RememberedAtQuit, KeepsWhatNoWeekShownAndTheShownWeeksTicks)
{
    const WeeksShown &c = GetParam();
    const QString file = session.paths.rememberedSelectionsFile();
    home.write(file, RememberedBefore);
    // Remembered titles are read before any week loads, so the full loads below tick those their
    // lists hold.
    Globals::LoadRememData(session);
    if (c.thisWeek) {
        Globals::LoadCurrentData(session);
        userTick(QStringLiteral("X-Men #157"), false);
    }
    if (c.nextWeek) {
        showNextWeek();
        userTick(QStringLiteral("Flash #210"), false);
    }
    // With this week alone, the remembered title left ticked stays and the one unticked is
    // dropped. Next week's title and the title in no list are kept, because next week was never
    // shown. With both weeks shown, the title in no list goes too. The file comes out sorted.
    Globals::DoQuit(session);
    EXPECT_EQ(home.read(file).toStdString(), c.remembered.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    , RememberedAtQuit,
    ::testing::Values(
        WeeksShown{"NoWeek", false, false, RememberedBefore},
        WeeksShown{"ThisWeekOnly", true, false,
                   "Amazing Spider-Man #508\nBatman #627\nFlash #210\nGreen Lantern #178\nZatanna #1\n"},
        WeeksShown{"NextWeekOnly", false, true,
                   "Batman #628\nGreen Lantern #178\nX-Men #157\nZatanna #1\n"},
        WeeksShown{"BothWeeks", true, true,
                   "Amazing Spider-Man #508\nBatman #627\nBatman #628\nGreen Lantern #178\n"}),
    [](const ::testing::TestParamInfo<WeeksShown> &info) { return std::string(info.param.name); });

TEST_F(LoaderTest, RememberedTitlesComeBackInTheNextSession)
{
    Globals::LoadCurrentData(session);
    userTick(QStringLiteral("X-Men #157"), true);
    userTick(QStringLiteral("Batman Adventures #3"), true);
    userTick(QStringLiteral("Batman #627"), false);
    // Saved: the favorite match, a hand tick, and a hand-ticked title carrying the exclusion
    // keyword. The other favorite was unticked.
    ASSERT_TRUE(Globals::SaveRememberedSelections(session));

    // "True" differs from the fixture's setting in case only, so this also checks that remembering
    // switches on case-insensitively.
    for (const QString &setting : {QStringLiteral("True"), QStringLiteral("false")}) {
        // Each setting gets a fresh session over the same home, keeping only one of the earlier
        // favorite keywords.
        Session next(home.paths());
        next.prefs.SelectFavsCheckValue = QStringLiteral("true");
        next.prefs.RememSelectionsCheckValue = setting;
        ASSERT_TRUE(next.FavoritesList.setKeywords({"spider"}));
        ASSERT_TRUE(next.ExclusionsList.setKeywords({"adventures"}));
        Globals::LoadRememData(next);
        Globals::LoadCurrentData(next);
        QStringList ticked;
        for (int n = 1; n <= 8; ++n)
            for (const ReleaseRow &r : next.main.listBox(n).rows())
                if (r.ticked)
                    ticked << r.title;
        // The remembered titles come before the passes: the exclusion still wins.
        if (setting == u"True")
            EXPECT_EQ(ticked, QStringList({"Amazing Spider-Man #508", "X-Men #157"}));
        else
            EXPECT_EQ(ticked, QStringList({"Amazing Spider-Man #508"}));
        // The print window's stored list matches the ticks in each case.
        EXPECT_EQ(next.printWindow.ThisWeek.size(), ticked.size());
    }
}

struct PresenceCase
{
    const char *name;
    // Whether this week's list file is left in place.
    bool shipping;
    // Whether next week's list file is left in place.
    bool expected;
    // Windows that CheckForData is expected to ask for, in order.
    QStringList checkShows;
    // Whether CheckForData loads this week.
    bool checkLoads;
};

class DataPresenceTest : public LoaderTest, public ::testing::WithParamInterface<PresenceCase>
{
protected:
    test::FakeDataFilesUi ui;
};

TEST_P(DataPresenceTest, CheckAndForcedRefreshAskForTheRightWindow)
{
    const PresenceCase &c = GetParam();
    session.setDataFilesUi(&ui);
    if (!c.shipping)
        QFile::remove(session.paths.shippingFile());
    if (!c.expected)
        QFile::remove(session.paths.expectedFile());

    // Only this week's file decides. With it, the week loads (5 rows) and no window is asked for.
    // Without it, the no-data alert appears even if next week's file exists.
    Globals::CheckForData(session);
    EXPECT_EQ(ui.shown, c.checkShows);
    EXPECT_EQ(session.main.twLoaded, c.checkLoads);
    EXPECT_EQ(rowTotal(), c.checkLoads ? 5 : 0);

    // The forced refresh asks for the download and keeps the files until new ones arrive.
    ui.shown.clear();
    Globals::ForceUpdateData(session);
    // Every case asks for the download window, whatever files exist.
    EXPECT_EQ(ui.shown, QStringList({"DataDownloadWindow"}));
    EXPECT_EQ(QFile::exists(session.paths.shippingFile()), c.shipping);
    EXPECT_EQ(QFile::exists(session.paths.expectedFile()), c.expected);
    EXPECT_EQ(rowTotal(), c.checkLoads ? 5 : 0); // the lists on screen stay
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataPresenceTest,
    ::testing::Values(PresenceCase{"Both", true, true, {}, true},
                      PresenceCase{"ThisWeekOnly", true, false, {}, true},
                      PresenceCase{"NextWeekOnly", false, true, {"NoDataFilesAlert"}, false},
                      PresenceCase{"Neither", false, false, {"NoDataFilesAlert"}, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
