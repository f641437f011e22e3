#include "core/calendar/CalendarExport.h"
#include "core/calendar/CalendarExporter.h"

#include "support/IcsReader.h"
#include "support/RefusedThreads.h"
#include "support/TempHome.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;

namespace {

TEST(CalendarExporter, RunsChangesInOrderAndReportsOnItsOwnThread)
{
    TempHome home;
    ASSERT_TRUE(home.paths().createFolders());
    const CalendarStore store = CalendarStore::inDataFolder(home.paths());
    const QDate date(2007, 3, 7);

    CalendarExporter exporter;
    QList<CalendarStoreResult> results;
    QList<QThread *> threads;
    QObject::connect(&exporter, &CalendarExporter::finished, [&](const CalendarStoreResult &r) {
        results.append(r);
        threads.append(QThread::currentThread());
    });

    exporter.replaceEntries(store, date, CalendarExport::entries(date, {u"Fables #60"_qs}));
    exporter.replaceEntries(store, date, CalendarExport::entries(date, {u"Hellboy #1"_qs, u"Sandman #3"_qs}));
    EXPECT_TRUE(exporter.isBusy());
    ASSERT_EVENTUALLY(results.size() == 2);
    EXPECT_FALSE(exporter.isBusy());

    EXPECT_TRUE(results[0].ok());
    EXPECT_EQ(results[0].added, 1);
    EXPECT_EQ(results[1].removed, 1); // the second saw the first's entry
    EXPECT_EQ(results[1].added, 2);
    EXPECT_EQ(threads, (QList<QThread *>{qApp->thread(), qApp->thread()}));

    const std::optional<IcsContent> content = readIcs(store.path());
    ASSERT_TRUE(content);
    ASSERT_EQ(content->events.size(), 2);
    EXPECT_EQ(content->events[0].summary, u"Hellboy #1"_qs);
    EXPECT_EQ(content->events[1].summary, u"Sandman #3"_qs);
}

TEST(CalendarExporter, ReportsAnUnusableStore)
{
    TempHome home;
    const CalendarStore store(home.root() + u"/missing/Varnolt Calendar.ics"_qs);
    CalendarExporter exporter;
    QSignalSpy spy(&exporter, &CalendarExporter::finished);
    exporter.replaceEntries(store, QDate(2007, 3, 7), {});
    ASSERT_EVENTUALLY(spy.size() == 1);
    const auto result = spy.at(0).at(0).value<CalendarStoreResult>();
    EXPECT_EQ(result.status, CalendarStoreResult::Unusable);
    EXPECT_FALSE(result.detail.isEmpty());
}

// No thread can be made for the change (the system's limit reached): the export reports a
// failure the window shows, the calendar file keeps what it had, and the exporter's end does
// not wait for a change that never began.
TEST(CalendarExporter, AChangeForWhichTheSystemMakesNoThreadIsReportedAndChangesNothing)
{
    TempHome home;
    ASSERT_TRUE(home.paths().createFolders());
    const CalendarStore store = CalendarStore::inDataFolder(home.paths());
    const QDate date(2007, 3, 7);
    auto exporter = std::make_unique<CalendarExporter>();
    QSignalSpy spy(exporter.get(), &CalendarExporter::finished);
    exporter->replaceEntries(store, date, CalendarExport::entries(date, {u"Fables #60"_qs}));
    ASSERT_EVENTUALLY(spy.size() == 1);
    const QByteArray before = home.read(store.path());
    {
        RefusedThreads refused;
        exporter->replaceEntries(store, date, CalendarExport::entries(date, {u"Hellboy #1"_qs}));
    }
    ASSERT_EVENTUALLY(spy.size() == 2);
    const auto result = spy.at(1).at(0).value<CalendarStoreResult>();
    EXPECT_EQ(result.status, CalendarStoreResult::WriteFailed);
    EXPECT_TRUE(result.detail.contains(u"could not start a new thread"_qs))
        << result.detail.toStdString();
    EXPECT_EQ(result.path, store.path());
    EXPECT_FALSE(exporter->isBusy());
    EXPECT_EQ(home.read(store.path()), before);
    exporter.reset(); // returns: nothing is left running
}

} // namespace
