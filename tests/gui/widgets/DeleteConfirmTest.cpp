/*
 * Tests the DeleteConfirm sheet: its archive and favorites wording, its buttons and keys, and OK
 * running the confirmed action once. The fixture connects a Feedback to a fake sound player
 * through a soundsOn flag. open() builds a fresh sheet on the heap, and tests watch it through a
 * QPointer until it deletes itself after closing. A parameter table crosses mode, sound setting
 * and button.
 */
#include "gui/widgets/DeleteConfirm.h"

#include "core/platform/Feedback.h"
#include "gui/widgets/AlertText.h"

#include "support/FakeSoundPlayer.h"
#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace varnolt::test {
namespace {

class DeleteConfirmTest : public ::testing::Test
{
protected:
    // The player is set before any sheet exists, so every sound from a sheet reaches the fake.
    DeleteConfirmTest() { feedback.setPlayer(&sounds); }

    // A shown sheet whose OK counts in `runs`.
    QPointer<DeleteConfirm> open(bool favorites = false)
    {
        // Made without a parent. The tests expect the sheet to delete itself, which shows as its
        // QPointer going null.
        auto *sheet = new DeleteConfirm(feedback);
        if (favorites)
            sheet->setFavoritesMode();
        sheet->setConfirmedAction([this] { ++runs; });
        sheet->show();
        return sheet;
    }

    bool soundsOn = true;
    FakeSoundPlayer sounds;
    // The lambda reads soundsOn on each call, so a test may change the flag after construction.
    // soundsOn must stay declared above this member.
    Feedback feedback{[this] { return soundsOn; }};
    int runs = 0;
};

TEST_F(DeleteConfirmTest, MadeInArchiveModeAndSwitchedToFavoritesMode)
{
    QPointer<DeleteConfirm> sheet = open();
    auto *mode = sheet->findChild<QCheckBox *>(QStringLiteral("CheckBox1"));
    ASSERT_NE(mode, nullptr);
    // The mode checkbox exists but is never shown.
    EXPECT_FALSE(mode->isVisible());
    EXPECT_FALSE(sheet->isFavoritesMode());
    EXPECT_EQ(sheet->findChild<AlertText *>(QStringLiteral("StaticText1"))->text(),
              "You are about to delete a release archive!");
    EXPECT_EQ(sheet->messageText(),
              "It looks as though you want to delete a list archive. Once deleted, it will be "
              "unrecoverable. Are you sure you want to do this?");
    EXPECT_TRUE(sheet->findChild<AlertText *>(QStringLiteral("StaticText1"))->font().bold());
    EXPECT_TRUE(sheet->findChild<QPushButton *>(QStringLiteral("PushButton1"))->isDefault());
    EXPECT_NE(sheet->findChild<QWidget *>(QStringLiteral("Canvas1")), nullptr);
    EXPECT_TRUE(sheet->windowTitle().isEmpty());

    sheet->setFavoritesMode();
    // Switching mode ticks the hidden checkbox and replaces both the heading and the message.
    EXPECT_TRUE(mode->isChecked());
    EXPECT_EQ(sheet->headingText(), "You are about to delete a favorites entry!");
    EXPECT_EQ(sheet->messageText(),
              "It looks as though you want to delete a favorites entry. Once deleted, it will be "
              "unrecoverable. Are you sure you want to do this?");
    sheet->close();
    // The closed sheet is deleted later, from the event loop, so the test waits for the pointer to
    // clear.
    ASSERT_EVENTUALLY(sheet.isNull());

    // The next sheet starts afresh in archive mode.
    QPointer<DeleteConfirm> next = open();
    EXPECT_FALSE(next->isFavoritesMode());
    EXPECT_EQ(next->headingText(), DeleteConfirm::ArchiveHeading);
    next->close();
}

// One table row. name also becomes the suffix of the generated test name.
struct ButtonCase
{
    const char *name;
    bool favorites;
    bool soundsOn;
    bool ok;
};

class DeleteConfirmButtons : public DeleteConfirmTest, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(DeleteConfirmButtons, OkPlaysDeleteAndRunsTheActionOnceCancelDoesNothing)
{
    const ButtonCase &c = GetParam();
    soundsOn = c.soundsOn;
    QPointer<DeleteConfirm> sheet = open(c.favorites);
    QSignalSpy finished(sheet.data(), &QDialog::finished);
    QTest::mouseClick(sheet->findChild<QPushButton *>(c.ok ? "PushButton1" : "PushButton2"),
                      Qt::LeftButton);

    EXPECT_EQ(runs, c.ok ? 1 : 0);
    // The Delete sound plays only for OK with sounds on. No case beeps.
    EXPECT_EQ(sounds.played, (c.ok && c.soundsOn ? QList<Sound>{Sound::Delete} : QList<Sound>{}));
    EXPECT_EQ(sounds.beeps, 0);
    // finished fires exactly once, whichever button is clicked.
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EVENTUALLY(sheet.isNull());
    // Checked again after the sheet is deleted, so the action is not run a second time during
    // teardown.
    EXPECT_EQ(runs, c.ok ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DeleteConfirmButtons,
                         ::testing::Values(ButtonCase{"ArchiveOk", false, true, true},
                                           ButtonCase{"ArchiveOkSilent", false, false, true},
                                           ButtonCase{"ArchiveCancel", false, true, false},
                                           ButtonCase{"FavoritesOk", true, true, true},
                                           ButtonCase{"FavoritesCancel", true, true, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DeleteConfirmTest, ReturnConfirmsEscapeCancelsCtrlWOnlyBeeps)
{
    QPointer<DeleteConfirm> sheet = open();
    test::activate(sheet);
    // Ctrl+W and Ctrl+Shift+W each beep once and leave the sheet open and the action unrun.
    test::pressKey(Qt::Key_W, Qt::ControlModifier);
    test::pressKey(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(sounds.beeps, 2);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(runs, 0);

    test::pressKey(Qt::Key_Escape);
    ASSERT_EVENTUALLY(sheet.isNull());
    EXPECT_EQ(runs, 0);

    sheet = open();
    test::activate(sheet);
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    ASSERT_EVENTUALLY(sheet.isNull());
}

TEST_F(DeleteConfirmTest, TheActionMayAskForTheNextSheetAtOnce)
{
    QPointer<DeleteConfirm> sheet = open();
    QPointer<DeleteConfirm> next;
    sheet->setConfirmedAction([&] {
        // The sheet is already hidden when the action runs, so the action may show another sheet
        // at once.
        EXPECT_FALSE(sheet->isVisible());
        next = open();
    });
    // Called directly, the OK handler runs the action before it returns, so next is set on the
    // following line.
    sheet->PushButton1_Action();
    ASSERT_FALSE(next.isNull());
    EXPECT_NE(next.data(), sheet.data());
    EXPECT_TRUE(next->isVisible());
    next->close();
}

} // namespace
} // namespace varnolt::test
