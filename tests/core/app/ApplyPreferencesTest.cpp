/*
 * Tests Globals::ApplyPreferences on a session in a temporary home. The fixture loads default
 * preferences and fills list 2 with two ticked priced rows. It counts the selection and makes an
 * edited copy with a tax rate of 8.25 and a discount of 10. One test checks that applying stores
 * the copy, writes the preferences file, sets the tax and discount factors and recounts once. The
 * other makes the file unwritable and checks that the call fails with an error text yet still
 * applies every setting.
 */
#include "core/app/Globals.h"
#include "core/app/Session.h"
#include "core/prefs/PrefsFile.h"

#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace varnolt;
using test::TempHome;

namespace {

// What closing the preferences window does with the settings it shows.
class ApplyPreferences : public ::testing::Test
{
protected:
    TempHome home;
    Session session{home.paths()};
    PrefsRecord edited;

    void SetUp() override
    {
        session.paths.createFolders();
        session.prefs = PrefsRecord::defaults(688, 564, 0, 0, QStringLiteral("Reader"));
        ReleaseListModel &list = session.main.listBox(2);
        list.setRows({ReleaseRow::make(QStringLiteral("Batman #1"), QStringLiteral("A1"),
                                       QStringLiteral("3.99")),
                      ReleaseRow::make(QStringLiteral("Robin #2"), QStringLiteral("A2"),
                                       QStringLiteral("7.98"))});
        // Both rows ticked, so both prices enter the totals.
        list.setTicks({true, true});
        // The selection is counted here, before the spy exists, so the spy counts only the recount
        // done by ApplyPreferences.
        Globals::CountSelectedTitles(session);
        edited = session.prefs;
        edited.TaxRateFieldValue = QStringLiteral("8.25");
        edited.DiscountFieldValue = QStringLiteral("10");
    }
};

TEST_F(ApplyPreferences, StoresWritesSetsTheFactorsAndRecounts)
{
    // QSignalSpy counts each totalsChanged emitted after this point.
    QSignalSpy recounted(&session.selection, &SelectionState::totalsChanged);
    QString error;
    EXPECT_TRUE(Globals::ApplyPreferences(session, edited, &error)) << error.toStdString();

    EXPECT_EQ(session.prefs.TaxRateFieldValue, QStringLiteral("8.25"));
    const std::optional<QStringList> fields =
        PrefsFile::decode(home.read(session.paths.prefsFile()));
    ASSERT_TRUE(fields.has_value());
    // The test expects the tax rate as field 17 of the decoded file.
    EXPECT_EQ(fields->value(17), QStringLiteral("8.25"));
    // The percentages become factors: 8.25 gives 1.0825 and 10 gives 1.1.
    EXPECT_DOUBLE_EQ(session.tax, 1.0825);
    EXPECT_DOUBLE_EQ(session.discount, 1.1);
    EXPECT_EQ(recounted.count(), 1);
    // The expected figures agree with 3.99 + 7.98 = 11.97, less 10% = 1.20 (rounded), leaving
    // 10.77, plus 8.25% tax = 0.89 (rounded), for a total of 11.66.
    EXPECT_EQ(session.selection.detailText(),
              QStringLiteral("$11.97 base - $1.20 discount + $0.89 tax."));
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("2 out of 2 titles selected totalling $11.66."));
}

TEST_F(ApplyPreferences, AFileThatCannotBeWrittenIsReportedAndTheSettingsApplyAllTheSame)
{
    // A folder where the file must go.
    QDir().mkpath(session.paths.prefsFile() + QStringLiteral("/x"));
    QString error;
    EXPECT_FALSE(Globals::ApplyPreferences(session, edited, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(session.prefs.DiscountFieldValue, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(session.tax, 1.0825);
    EXPECT_EQ(session.selection.totalSelected(),
              QStringLiteral("2 out of 2 titles selected totalling $11.66."));
}

} // namespace
