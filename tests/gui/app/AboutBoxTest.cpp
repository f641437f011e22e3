/*
 * Tests the About window: its labels, icon and fixed size, the backdrop that Alt and the weekday
 * choose, closing with Ctrl+W, and the About command reusing one window until it is closed. Each
 * AboutBox is built from the held modifiers and a date, so the tests pass fixed dates rather than
 * reading the clock. The command fixture injects both through MenuCommands' modifier query and
 * clock.
 */
#include "support/TempHome.h"
#include "support/gui/KeyInput.h"

#include "core/BuildConfig.h"
#include "core/app/Session.h"
#include "gui/app/AboutBox.h"
#include "gui/app/App.h"
#include "gui/app/MenuCommands.h"
#include "gui/platform/Resources.h"
#include "gui/widgets/IconCanvas.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// These dates are a Sunday, Monday, Wednesday and Saturday of one week, so the backdrop cases can
// pick a weekday without the real clock.
const QDate Sunday(2005, 9, 11);
const QDate Monday(2005, 9, 12);
const QDate Wednesday(2005, 9, 14);
const QDate Saturday(2005, 9, 17);

TEST(AboutBox, ShowsNameVersionAndDescriptionAsPlainCentredTexts)
{
    AboutBox box(Qt::NoModifier, Wednesday);
    struct Text
    {
        const char *name;
        QString text;
        QPoint topLeft;
    };
    const Text texts[] = {
        {"StaticText2", QStringLiteral("Varnolt"), {20, 90}},
        {"StaticText1", QStringLiteral("Version ") + QString::fromUtf8(BuildConfig::ShortVersion), {20, 113}},
        {"StaticText3", QStringLiteral("Gather current and expected comic book release lists, then "
                                       "create your own custom pull lists."),
         {20, 141}},
    };
    for (const Text &t : texts) {
        auto *label = box.findChild<QLabel *>(QString::fromLatin1(t.name));
        ASSERT_NE(label, nullptr) << t.name;
        EXPECT_EQ(label->text(), t.text) << t.name;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << t.name;
        EXPECT_EQ(label->geometry().topLeft(), t.topLeft) << t.name;
        EXPECT_EQ(label->width(), 281) << t.name;
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << t.name;
    }
    // Besides matching the build's short version, the label is pinned to 1.5, so this check fails
    // whenever that version changes.
    EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("StaticText1"))->text(), QStringLiteral("Version 1.5"));
    const QFont nameFont = box.findChild<QLabel *>(QStringLiteral("StaticText2"))->font();
    EXPECT_TRUE(nameFont.bold());
    // The name font is 14/13 of the application's default size; for example, a 13 pt default gives
    // 14 pt.
    EXPECT_DOUBLE_EQ(nameFont.pointSizeF(), QApplication::font().pointSizeF() * 14 / 13);

    auto *canvas = box.findChild<IconCanvas *>(QStringLiteral("Canvas1"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->geometry(), QRect(128, 14, 64, 64));

    // The description fits: every word shows within the window.
    auto *description = box.findChild<QLabel *>(QStringLiteral("StaticText3"));
    // heightForWidth(281) is the height the wrapped text needs at the label's width, so a label at
    // least that tall cuts off no line.
    EXPECT_GE(description->height(), description->heightForWidth(281));
    EXPECT_LE(description->geometry().bottom(), AboutBox::Height);
}

TEST(AboutBox, IsAFixedWindowWithOnlyACloseBox)
{
    AboutBox box(Qt::NoModifier, Wednesday);
    box.show();
    EXPECT_EQ(box.size(), QSize(321, 267));
    EXPECT_EQ(box.minimumSize(), QSize(321, 267));
    EXPECT_EQ(box.maximumSize(), QSize(321, 267));
    // The minimum and maximum sizes bound the resize, so the window stays 321 x 267.
    box.resize(500, 400);
    EXPECT_EQ(box.size(), QSize(321, 267));
    EXPECT_TRUE(box.windowTitle().isEmpty());
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST(AboutBox, AltHeldAtOpeningShowsTheBackdropOfTheDay)
{
    struct Case
    {
        const char *what;
        Qt::KeyboardModifiers held;
        QDate day;
        const QPixmap *expected;
    };
    // Without Alt there is no backdrop; with Alt the picture follows the weekday (Sunday pic1,
    // Monday pic2, Wednesday pic4, Saturday pic7), and Shift held with Alt changes nothing.
    const Case cases[] = {
        {"no Alt on a Wednesday", Qt::NoModifier, Wednesday, nullptr},
        {"Ctrl only", Qt::ControlModifier, Saturday, nullptr},
        {"Alt on a Wednesday", Qt::AltModifier, Wednesday, Resources::pic4()},
        {"Alt on a Sunday", Qt::AltModifier, Sunday, Resources::pic1()},
        {"Alt on a Saturday", Qt::AltModifier, Saturday, Resources::pic7()},
        {"Alt and Shift on a Monday", Qt::AltModifier | Qt::ShiftModifier, Monday, Resources::pic2()},
    };
    for (const Case &c : cases) {
        AboutBox box(c.held, c.day);
        EXPECT_EQ(box.backdrop(), c.expected) << c.what;
        EXPECT_EQ(box.size(), QSize(321, 267)) << c.what;
    }

    // What the user sees: the corner shows the picture, or the plain background without it.
    AboutBox plain(Qt::NoModifier, Wednesday), dressed(Qt::AltModifier, Wednesday);
    // Pixel 3, 3 lies in the corner, and grab() renders the box without showing it, so the two
    // boxes can be compared directly.
    const QRgb expected = Resources::pic4()->toImage().pixel(3, 3);
    EXPECT_EQ(dressed.grab().toImage().pixel(3, 3), expected);
    EXPECT_NE(plain.grab().toImage().pixel(3, 3), expected);
}

TEST(AboutBox, CtrlWClosesAndPlainWDoesNot)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    for (const Case c : {Case{Qt::NoModifier, false}, Case{Qt::ShiftModifier, false},
                         Case{Qt::ControlModifier, true},
                         Case{Qt::ControlModifier | Qt::ShiftModifier, true}}) {
        // The QPointer turns null once the box is deleted. Flushing DeferredDelete events runs any
        // deletion that closing queued, so isNull tells whether the key closed the window.
        QPointer<AboutBox> box = new AboutBox(Qt::NoModifier, Wednesday);
        test::activate(box.data());
        test::pressKey(Qt::Key_W, c.modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(box.isNull(), c.closes) << int(c.modifiers);
        // Deleting a null pointer does nothing, so this only cleans up the boxes that stayed open.
        delete box.data();
    }
}

class AboutCommand : public ::testing::Test
{
protected:
    AboutCommand()
    {
        // The lambda reads held at each call, so a test can change the held keys between two About
        // commands.
        commands.setModifierQuery([this] { return held; });
        commands.setClock([] { return Wednesday; });
    }
    // The destructor body runs before the members are destroyed, so the box is deleted while
    // commands still exists.
    ~AboutCommand() override { delete commands.aboutBox(); }

    TempHome home;
    Session session{home.paths()};
    App app{session};
    MenuCommands commands{session, app};
    Qt::KeyboardModifiers held = Qt::NoModifier;
};

TEST_F(AboutCommand, ChosenAgainBringsTheSameWindowWithTheBackdropItHad)
{
    commands.AppleAboutThisApp_Action();
    AboutBox *first = commands.aboutBox();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->backdrop(), nullptr);

    // Alt is now held, yet the second About returns the same window and keeps its earlier
    // backdrop.
    held = Qt::AltModifier;
    commands.AppleAboutThisApp_Action();
    EXPECT_EQ(commands.aboutBox(), first);
    EXPECT_EQ(first->backdrop(), nullptr);

    // Closing ends the window, even before the deletion has happened; the next About
    // decides the backdrop afresh.
    first->close();
    commands.AppleAboutThisApp_Action();
    ASSERT_NE(commands.aboutBox(), nullptr);
    EXPECT_NE(commands.aboutBox(), first);
    EXPECT_TRUE(commands.aboutBox()->isVisible());
    EXPECT_EQ(commands.aboutBox()->backdrop(), Resources::pic4());
    // Running the pending deletions removes the closed first box, and the command must still point
    // at the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(commands.aboutBox(), nullptr); // the new one stays
}

} // namespace
