#include "core/app/Session.h"
#include "core/app/WeekLoaders.h"
#include "core/calendar/CalendarTextReplace.h"
#include "core/calendar/CalendarTexts.h"
#include "gui/app/App.h"
#include "gui/app/Menu.h"
#include "gui/app/Program.h"
#include "gui/calendar/CalendarCommands.h"
#include "gui/calendar/NoiCalWindow.h"
#include "gui/calendar/iCalExportWindow.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/widgets/TypeSelectListBox.h"

#include "support/FailingSyscalls.h"
#include "support/FakeDataFilesUi.h"
#include "support/FakePrompter.h"
#include "support/FakeSoundPlayer.h"
#include "support/IcsReader.h"
#include "support/LibicalParses.h"
#include "support/QtPrinters.h"
#include "support/TempHome.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/ProgramFixture.h"
#include "support/gui/ShownText.h"
#include "support/gui/ViewInput.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cerrno>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;
namespace Faults = varnolt::test::FailingSyscalls;

namespace {

// The program as a user meets it: this week's and next week's lists, "batman" and
// "civil war" as favorites (Batman #663 stands in two publisher lists), the real loaders,
// and the calendar file in a temporary data folder.
class CalendarExport : public ProgramFixture
{
protected:
    void SetUp() override
    {
        const AppPaths &paths = session.paths;
        home.write(paths.shippingFile(), readDataFile(u"calendar/this-week.txt"_qs));
        home.write(paths.expectedFile(), readDataFile(u"calendar/next-week.txt"_qs));
        home.write(paths.favoritesFile(), "batman\ncivil war\n");
        session.setDataFilesUi(&dataFiles);
        program->app().Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(), VARNOLT_WAIT_TIMEOUT_MS));
    }

    CalendarCommands &calendar() const { return program->calendar(); }
    QString calendarPath() const { return session.paths.dataFolder() + u"/Varnolt Calendar.ics"_qs; }

    // Chooses Tools > Export Options > Export Selections to iCal... and waits for its outcome.
    void exportFromMenu()
    {
        QSignalSpy finished(&calendar(), &CalendarCommands::exportFinished);
        program->menu().item(u"ExportOptionsExportSelectionstoiCal"_qs)->trigger();
        ASSERT_EVENTUALLY(finished.size() == 1);
    }

    QStringList summariesOn(const QString &isoDate) const
    {
        QString error;
        const std::optional<IcsContent> content = readIcs(calendarPath(), &error);
        EXPECT_TRUE(content) << error.toStdString();
        QStringList out;
        if (content) {
            for (const IcsEvent &event : content->eventsOn(isoDate))
                out << event.summary;
        }
        return out;
    }

    void clickTick(int listBox, const QString &title)
    {
        window().setTab(PublisherTable::tabForListBox(listBox));
        const QAbstractItemModel *m = window().listBox(listBox)->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, 0).data().toString() == title) {
                clickTickBox(*window().listBox(listBox), r);
                return;
            }
        }
        ADD_FAILURE() << "no row " << title.toStdString();
    }

    static QString label(QWidget *sheet, const char *name)
    {
        return shownText(sheet, QString::fromLatin1(name));
    }
};

TEST_F(CalendarExport, TheShownWeeksTicksGoOnItsDateAndAgainWithoutDuplicates)
{
    exportFromMenu();
    const QStringList ticked = session.printWindow.ThisWeek;
    ASSERT_EQ(ticked, (QStringList{u"Batman #663"_qs, u"Batman #663"_qs, u"Civil War #7"_qs}));
    EXPECT_EQ(summariesOn(u"2007-03-07"_qs), ticked); // a title in two lists is two entries

    // The success sheet says so; OK closes it.
    iCalExportWindow *sheet = calendar().exportWindow();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(label(sheet, "StaticText1"), CalendarTexts::ExportedHeading);
    EXPECT_EQ(label(sheet, "InfoText"), CalendarTexts::ExportedMessage);
    EXPECT_TRUE(prompter.messages.isEmpty());
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"PushButton1"_qs), Qt::LeftButton);
    EXPECT_EQ(calendar().exportWindow(), nullptr);

    // The user changes the ticks and exports again: that date holds exactly the new ticks.
    clickTick(4, u"Civil War #7"_qs);
    clickTick(2, u"Jonah Hex, Weird Western; Tales #17"_qs);
    exportFromMenu();
    EXPECT_EQ(summariesOn(u"2007-03-07"_qs),
              (QStringList{u"Batman #663"_qs, u"Batman #663"_qs, u"Jonah Hex, Weird Western; Tales #17"_qs}));
    ASSERT_NE(calendar().exportWindow(), nullptr); // a new sheet after the first was closed
    test::activate(calendar().exportWindow());
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(calendar().exportWindow(), nullptr);
}

TEST_F(CalendarExport, NextWeeksExportUsesNextWeeksDateAndKeepsThisWeeks)
{
    exportFromMenu();
    QTest::mouseClick(window().findChild<QPushButton *>(u"NextWeek"_qs), Qt::LeftButton);
    ASSERT_TRUE(session.main.nwPressed);
    clickTick(2, u"Batman #664"_qs); // untick the favorite: only Civil War is left
    exportFromMenu();
    EXPECT_EQ(summariesOn(u"2007-03-14"_qs), QStringList{u"Civil War: Front Line #11"_qs});
    EXPECT_EQ(session.printWindow.NextWeek, QStringList{u"Civil War: Front Line #11"_qs});
    EXPECT_EQ(summariesOn(u"2007-03-07"_qs).size(), 3);
}

TEST_F(CalendarExport, AnArchivedWeekOrAnUnreadableDateExportsNothingAndSaysSo)
{
    home.write(session.paths.archivedListsFolder() + u"/2007-02-28.txt"_qs,
               "Shipping This Week: February 28, 2007\r\n\r\nDC Comics\r\nFEB070010\tBATMAN #662\t$2.99\r\n");
    ASSERT_TRUE(Globals::LoadArchivedData(session, u"2007-02-28"_qs));
    ASSERT_FALSE(session.main.twPressed || session.main.nwPressed);
    const QStringList thisWeek = session.printWindow.ThisWeek;
    const QStringList nextWeek = session.printWindow.NextWeek;

    program->menu().item(u"ExportOptionsExportSelectionstoiCal"_qs)->trigger();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_TRUE(prompter.messages[0].contains(u"this week's or next week's"_qs));
    EXPECT_FALSE(calendar().isExporting());
    EXPECT_FALSE(QFile::exists(calendarPath()));
    EXPECT_EQ(session.printWindow.ThisWeek, thisWeek); // neither week's ticks overwritten
    EXPECT_EQ(session.printWindow.NextWeek, nextWeek);

    // This week's list with a date line that gives no date.
    home.write(session.paths.shippingFile(), "Shipping This Week: To Be Announced\r\n\r\nDC Comics\r\n"
                                             "MAR070010\tBATMAN #663\t$2.99\r\n");
    ASSERT_TRUE(Globals::LoadCurrentData(session));
    program->menu().item(u"ExportOptionsExportSelectionstoiCal"_qs)->trigger();
    ASSERT_EQ(prompter.messages.size(), 2);
    EXPECT_TRUE(prompter.messages[1].contains(u"Shipping This Week: To Be Announced"_qs));
    EXPECT_FALSE(calendar().isExporting());
    EXPECT_FALSE(QFile::exists(calendarPath()));
    EXPECT_EQ(calendar().exportWindow(), nullptr);
}

TEST_F(CalendarExport, AFileThatDoesNotParseIsLeftAndItsSheetOffersTheFolder)
{
    const QByteArray notes = "My pull list notes, not a calendar\n";
    home.write(calendarPath(), notes);

    exportFromMenu();
    EXPECT_EQ(home.read(calendarPath()), notes);
    EXPECT_EQ(calendar().exportWindow(), nullptr);
    NoiCalWindow *sheet = calendar().noiCalWindow();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(label(sheet, "StaticText1"), CalendarTexts::UnusableHeading);
    EXPECT_EQ(label(sheet, "StaticText2"),
              CalendarTexts::unusableMessage(calendarPath(),
                                             u"It is not a calendar file."_qs));
    auto *open = sheet->findChild<QPushButton *>(u"PushButton1"_qs);
    auto *cancel = sheet->findChild<QPushButton *>(u"PushButton2"_qs);
    EXPECT_EQ(open->text(), CalendarTexts::OpenFolderButton);
    EXPECT_TRUE(open->isDefault());
    // "Cancel" stands 12 pixels left of "Open Folder".
    EXPECT_EQ(open->geometry().left() - cancel->geometry().right() - 1, 12);

    // Ctrl+W (with or without Shift) only beeps; Cancel closes without opening anything.
    test::activate(sheet);
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    test::pressKey(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sounds.beeps, 2);
    EXPECT_TRUE(sheet->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(calendar().noiCalWindow(), nullptr);
    EXPECT_TRUE(prompter.openedUrls.isEmpty());

    // Again, and Return presses "Open Folder": the sheet closes, then the folder opens.
    exportFromMenu();
    ASSERT_NE(calendar().noiCalWindow(), nullptr);
    test::activate(calendar().noiCalWindow());
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(calendar().noiCalWindow(), nullptr);
    ASSERT_EQ(prompter.openedUrls.size(), 1);
    EXPECT_EQ(prompter.openedUrls[0], QUrl::fromLocalFile(session.paths.dataFolder()));
    EXPECT_EQ(home.read(calendarPath()), notes);
}

TEST_F(CalendarExport, AFailedWriteIsReportedNotShownAsSuccess)
{
    exportFromMenu();
    test::activate(calendar().exportWindow());
    test::pressKey(Qt::Key_Return);
    const QByteArray before = home.read(calendarPath());

    clickTick(4, u"Civil War #7"_qs);
    Faults::failAt(Faults::Call::Rename, 1, ENOSPC);
    exportFromMenu();
    EXPECT_TRUE(Faults::hit());
    Faults::disarm();

    EXPECT_EQ(calendar().exportWindow(), nullptr);
    EXPECT_EQ(calendar().noiCalWindow(), nullptr);
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.alerts[0].heading, u"Your selections could not be added to your Varnolt calendar."_qs);
    EXPECT_TRUE(prompter.alerts[0].message.contains(u"Varnolt Calendar.ics"_qs));
    EXPECT_EQ(home.read(calendarPath()), before);
}

// Another program's event holding X- blocks nested 300,000 deep (6 MB, far under the size
// cap), which libical would read by recursion until the stack overflows: the export refuses
// the file with its sheet and keeps it, and the program goes on.
TEST_F(CalendarExport, AFileNestedHundredsOfThousandsDeepIsRefusedAndKept)
{
    constexpr int Depth = 300000;
    QByteArray nested = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:a\r\n";
    for (int i = 0; i < Depth; ++i)
        nested += "BEGIN:X-A\r\n";
    for (int i = 0; i < Depth; ++i)
        nested += "END:X-A\r\n";
    nested += "END:VEVENT\r\nEND:VCALENDAR\r\n";
    home.write(calendarPath(), nested);

    exportFromMenu();
    NoiCalWindow *sheet = calendar().noiCalWindow();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(label(sheet, "StaticText2"),
              CalendarTexts::unusableMessage(calendarPath(), u"Its line 24 opens a block nested more than 20 "
                                                             u"deep, too deep for this program\u2019s calendar."_qs));
    EXPECT_EQ(calendar().exportWindow(), nullptr);
    EXPECT_EQ(home.read(calendarPath()), nested);
}

// Another program's calendar of 16 events of half a megabyte of short lines each, as much as
// libical is given in an export, which it reads one after the other in seconds. A quit while
// the export reads them waits for the event being read, not for the export: the program ends
// with the file as it was.
TEST_F(CalendarExport, AQuitDuringALongExportEndsWithoutWaitingForIt)
{
    constexpr int Events = CalendarTextReplace::MaxLibicalBytes / CalendarTextReplace::MaxPartBytes;
    const qsizetype eventBytes = CalendarTextReplace::MaxPartBytes - 1000;
    QByteArray others = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
    for (int n = 1; n <= Events; ++n) {
        const QByteArray uid = "BEGIN:VEVENT\r\nUID:" + QByteArray::number(n) + "@example.org\r\n";
        others += uid;
        for (qsizetype size = uid.size(); size < eventBytes; size += 7)
            others += "X-A:1\r\n";
        others += "END:VEVENT\r\n";
    }
    others += "END:VCALENDAR\r\n";
    home.write(calendarPath(), others);
    const auto eventsRead = [] {
        const QByteArrayList texts = LibicalParses::texts();
        return std::count_if(texts.cbegin(), texts.cend(),
                             [](const QByteArray &text) { return text.contains("@example.org"); });
    };

    LibicalParses::record();
    program->menu().item(u"ExportOptionsExportSelectionstoiCal"_qs)->trigger();
    ASSERT_EVENTUALLY(eventsRead() >= 1);
    item("FileQuit")->trigger();
    EXPECT_TRUE(session.quitStarted);
    program.reset();
    LibicalParses::stop();
    EXPECT_LT(eventsRead(), Events);
    EXPECT_TRUE(home.read(calendarPath()) == others) << "the file was changed";
}

// One unfolded line of megabytes (libical's reading of it takes seconds that grow with the
// square of its length): the file is refused before any of it is parsed, by name, and left as
// it is; a quit while such an export runs has nothing to wait for.
TEST_F(CalendarExport, AFileWithALineOfMegabytesIsRefusedUnparsedAndQuitDoesNotWaitForIt)
{
    const QByteArray huge = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                            "DESCRIPTION:" + QByteArray(10 * 1024 * 1024, 'x') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    home.write(calendarPath(), huge);
    const auto handedToLibical = [] {
        const QByteArrayList texts = LibicalParses::texts();
        return std::any_of(texts.cbegin(), texts.cend(),
                           [](const QByteArray &text) { return text.contains(QByteArray(4096, 'x')); });
    };

    LibicalParses::record();
    exportFromMenu();
    NoiCalWindow *sheet = calendar().noiCalWindow();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(label(sheet, "StaticText2"),
              CalendarTexts::unusableMessage(
                  calendarPath(), u"Its line 6 is longer than 256 KB, too long for this program\u2019s calendar."_qs));
    EXPECT_EQ(calendar().exportWindow(), nullptr);
    EXPECT_EQ(home.read(calendarPath()), huge);

    // Exported again and quit at once: the program ends (its exporter waits for the export it
    // runs) with the file untouched, and libical never had the line.
    program->menu().item(u"ExportOptionsExportSelectionstoiCal"_qs)->trigger();
    EXPECT_TRUE(calendar().isExporting());
    item("FileQuit")->trigger();
    EXPECT_TRUE(session.quitStarted);
    program.reset();
    LibicalParses::stop();
    EXPECT_FALSE(handedToLibical());
    EXPECT_EQ(home.read(calendarPath()), huge);
}

} // namespace
