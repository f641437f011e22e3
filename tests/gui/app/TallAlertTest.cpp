/*
 * Parameterized GUI tests that open alerts with texts far too long for any screen, then check what
 * a reader can still do with them. Each TallCase builds and shows one alert from the fixture's
 * window and feedback. The test then checks that the alert and its visible buttons lie in the
 * screen's free area and picks the first text that is cut short. It walks Tab focus round the
 * texts, scrolls them by wheel, Ctrl+End/Home, Down and PageDown/PageUp, and finally closes the
 * alert with the case's key. The helpers above the test build the long strings and a synthetic
 * wheel event.
 */
#include "support/Wait.h"
#include "support/gui/AlertFixture.h"
#include "support/gui/KeyInput.h"

#include "core/platform/Feedback.h"
#include "gui/calendar/NoiCalWindow.h"
#include "gui/widgets/AlertSheet.h"
#include "gui/widgets/AlertText.h"
#include "gui/widgets/MessageAlert.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Formats a rectangle as "x,y wxh" for failure messages; QRect(10, 20, 300, 40) gives "10,20
// 300x40".
QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// count words, blank apart, or count lines of a server's reply, each numbered.
QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("word%1").arg(i);
    // Joined by single blanks so the text can wrap only between words; words(3) gives "word0 word1
    // word2".
    return list.join(u' ');
}

QString lines(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("550-5.7.1 line %1 of the server's reply").arg(i);
    // Joined by newlines so each numbered reply line is its own line and the text grows tall
    // rather than wide.
    return list.join(u'\n');
}

// A path of about length characters in folders of fifty, none with a blank.
QString longPath(int length)
{
    QString path = QStringLiteral("/home/reader");
    // Each segment adds exactly 50 characters and the loop stops at the first size not below
    // length, so the result can overshoot by up to 49. For example, longPath(4000) starts at 12
    // characters and adds 80 segments, for 4012.
    while (path.size() < length)
        path += QStringLiteral("/a-folder-of-the-shared-storage-mounted-for-comics");
    return path;
}

// One row of the suite. name becomes the test's name, and show creates the alert and brings it on
// screen.
struct TallCase
{
    const char *name;
    std::function<AlertSheet *(QWidget &window, const Feedback &feedback)> show;
    Qt::Key closingKey; // Return presses the default button; Escape rejects
};

// Lets gtest print a row by its name alone instead of dumping the bytes of the std::function.
void PrintTo(const TallCase &row, std::ostream *os)
{
    *os << row.name;
}

class TallAlert : public AlertFixture, public ::testing::WithParamInterface<TallCase>
{
};

// One downward notch (an angle delta of -120 with no pixel delta) at the viewport's centre,
// delivered synchronously so its effect can be checked on the next line.
void wheel(QWidget *viewport, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = viewport->rect().center();
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// Joins object names so that an order mismatch reads as two name lists in the failure message.
std::string namesOf(const QList<AlertText *> &texts)
{
    QStringList names;
    for (const AlertText *text : texts)
        names << text->objectName();
    return names.join(QStringLiteral(", ")).toStdString();
}

// Whether the end of the text is in its view.
bool showsItsEnd(const AlertText &text)
{
    // A cursor at the document's end; its rectangle is in viewport coordinates, so containment
    // means the last line is actually visible.
    QTextCursor end(text.document());
    end.movePosition(QTextCursor::End);
    return text.viewport()->rect().contains(text.cursorRect(end));
}

// However long its texts, an alert lies within the free area of its screen with its buttons;
// a text it cannot hold whole scrolls, by its bar, the wheel and, reached by Tab, the keys, to
// its last line. Return and Escape still close the alert from there as they do from a button.
TEST_P(TallAlert, FitsTheScreenAndItsTextScrolls)
{
    // A QPointer, because closing may delete the alert; it then turns null, which the closing
    // check accepts.
    QPointer<AlertSheet> alert = GetParam().show(window, feedback);
    ASSERT_TRUE(alert);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(alert, VARNOLT_WAIT_TIMEOUT_MS));
    activate(alert);
    QSignalSpy finished(alert.data(), &QDialog::finished);

    // The available geometry leaves out panels and task bars, and the frame geometry includes the
    // window frame, so the whole window must fit.
    const QRect available = alert->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(alert->frameGeometry()))
        << "the alert at " << rectText(alert->frameGeometry()).toStdString() << ", the screen's free area "
        << rectText(available).toStdString();
    QPushButton *defaultButton = nullptr;
    for (QPushButton *button : alert->findChildren<QPushButton *>()) {
        if (!button->isVisible())
            continue;
        // Buttons are checked both inside the alert and, mapped to global coordinates, inside the
        // screen's free area.
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_TRUE(alert->rect().contains(button->geometry()) && available.contains(onScreen))
            << button->text().toStdString() << " at " << rectText(onScreen).toStdString();
        if (button->isDefault())
            defaultButton = button;
    }
    // The default button is required: keyboard focus starts there and Return must press it.
    ASSERT_NE(defaultButton, nullptr);
    QSignalSpy pressed(defaultButton, &QPushButton::clicked);

    // Every text is whole, or scrolls; at least one scrolls here.
    AlertText *cut = nullptr;
    for (AlertText *text : alert->findChildren<AlertText *>()) {
        if (!text->isVisible())
            continue;
        SCOPED_TRACE(text->objectName().toStdString());
        EXPECT_TRUE(alert->rect().contains(text->geometry())) << rectText(text->geometry()).toStdString();
        // A text is cut short when its laid-out document is taller than its viewport; only such
        // texts need a visible scroll bar.
        if (text->document()->size().height() <= text->viewport()->height())
            continue;
        EXPECT_TRUE(text->verticalScrollBar()->isVisible()) << "cut short without a scroll bar";
        if (!cut)
            cut = text;
    }
    ASSERT_NE(cut, nullptr) << "no text scrolls in an alert of " << alert->width() << " x " << alert->height();
    QScrollBar *bar = cut->verticalScrollBar();
    SCOPED_TRACE(cut->objectName().toStdString());
    // A maximum above zero guarantees there is room for every scroll check below to move.
    ASSERT_GT(bar->maximum(), 0);
    const QFont font = cut->font();

    // The wheel scrolls; with Ctrl it neither scrolls nor zooms.
    wheel(cut->viewport(), Qt::ControlModifier);
    // The bar starts at 0, so any scroll by Ctrl+wheel would show here as a nonzero value.
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(cut->font(), font) << "Ctrl+wheel zoomed the text";
    wheel(cut->viewport(), Qt::NoModifier);
    EXPECT_GT(bar->value(), 0) << "the wheel did not scroll";
    // Reset so that the key checks start again from the top.
    bar->setValue(0);

    // The keys, from the default button, where the keyboard starts. Tab goes round the texts
    // it reaches in their reading order, top to bottom.
    EXPECT_EQ(QApplication::focusWidget(), defaultButton);
    QList<AlertText *> reached;
    // At most eight presses, so a focus chain that never returns to the default button fails
    // instead of looping forever.
    for (int i = 0; i < 8; ++i) {
        pressKey(Qt::Key_Tab);
        if (QApplication::focusWidget() == defaultButton)
            break;
        if (auto *text = qobject_cast<AlertText *>(QApplication::focusWidget()))
            reached << text;
    }
    EXPECT_EQ(QApplication::focusWidget(), defaultButton) << "Tab does not come round";
    QList<AlertText *> readingOrder = reached;
    // Sorting the reached texts by their y position and comparing names checks that Tab visits
    // them top to bottom.
    std::sort(readingOrder.begin(), readingOrder.end(),
              [](const AlertText *a, const AlertText *b) { return a->y() < b->y(); });
    EXPECT_EQ(namesOf(reached), namesOf(readingOrder));
    ASSERT_TRUE(reached.contains(cut)) << "Tab never reaches the text";

    // Ctrl+End and Ctrl+Home take every text cut short to its end and back to its start.
    for (AlertText *text : std::as_const(reached)) {
        // Texts that fit whole have nothing to scroll and are skipped.
        if (text->verticalScrollBar()->maximum() == 0)
            continue;
        SCOPED_TRACE(text->objectName().toStdString());
        for (int i = 0; i < 8 && QApplication::focusWidget() != text; ++i)
            pressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), text);
        pressKey(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(text->verticalScrollBar()->value(), text->verticalScrollBar()->maximum())
            << "Ctrl+End did not go to the end";
        EXPECT_TRUE(showsItsEnd(*text));
        pressKey(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(text->verticalScrollBar()->value(), 0) << "Ctrl+Home did not go to the start";
    }
    for (int i = 0; i < 8 && QApplication::focusWidget() != cut; ++i)
        pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), cut);
    // From value 0, one Down must move the bar by at least a line.
    pressKey(Qt::Key_Down);
    const int byLine = bar->value();
    EXPECT_GT(byLine, 0) << "Down did not scroll";
    pressKey(Qt::Key_PageDown);
    EXPECT_GT(bar->value(), byLine) << "PageDown did not scroll";
    // PageDown until the maximum is reached; the bound of 10000 only stops a bar that never gets
    // there.
    for (int i = 0; i < 10000 && bar->value() < bar->maximum(); ++i)
        pressKey(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(showsItsEnd(*cut)) << "the last line cannot be brought into view";
    pressKey(Qt::Key_PageUp);
    EXPECT_LT(bar->value(), bar->maximum()) << "PageUp did not scroll";

    pressKey(GetParam().closingKey);
    // Either outcome counts as closed: the alert may be deleted, which nulls the QPointer, or
    // merely hidden.
    ASSERT_EVENTUALLY(!alert || !alert->isVisible())
        << QTest::toString(GetParam().closingKey) << " left the alert open";
    ASSERT_EQ(finished.size(), 1);
    // Return must both finish the dialog and click the default button once; Escape must finish it
    // as Rejected with no click.
    if (GetParam().closingKey == Qt::Key_Return) {
        EXPECT_EQ(pressed.size(), 1) << "Return did not press the default button";
    } else {
        EXPECT_EQ(finished[0][0].toInt(), QDialog::Rejected);
        EXPECT_EQ(pressed.size(), 0);
    }
}

// An empty prefix, and test names taken from each row's name.
INSTANTIATE_TEST_SUITE_P(
    , TallAlert,
    ::testing::Values(
        TallCase{"AServerReplyOfOneEnormousWord",
                 [](QWidget &window, const Feedback &) -> AlertSheet * {
                     // A single word of 12000 characters with no blank, so it cannot wrap at word
                     // boundaries.
                     auto *alert = new MessageAlert(
                         QStringLiteral("The message was not sent."),
                         QStringLiteral("The server replied: 550 ") + QString(12000, u'x'), &window);
                     alert->show();
                     return alert;
                 },
                 Qt::Key_Return},
        TallCase{"ManyLinesInAnAlertWithoutAWindow",
                 [](QWidget &, const Feedback &) -> AlertSheet * {
                     // Created with no parent, so the alert has no window to size itself against.
                     auto *alert = new MessageAlert(QStringLiteral("The message was not sent."), lines(200));
                     alert->show();
                     return alert;
                 },
                 Qt::Key_Escape},
        TallCase{"ALongHeadingAndALongMessage",
                 [](QWidget &window, const Feedback &) -> AlertSheet * {
                     auto *alert = new MessageAlert(words(600), words(1500), &window);
                     alert->show();
                     return alert;
                 },
                 Qt::Key_Return},
        TallCase{"ALockPathAndTheCommandThatRemovesIt",
                 [](QWidget &, const Feedback &) -> AlertSheet * {
                     // A path of 4012 characters plus the lock's name, which appears in both the
                     // message and the command text.
                     const QString lock = longPath(4000) + QStringLiteral("/Varnolt.lock");
                     auto *alert = new MessageAlert(
                         QStringLiteral("Something other than a file stands at the place of the lock."),
                         QStringLiteral("\u201C%1\u201D is not a file. Remove it with this command:").arg(lock));
                     alert->setCommand(QStringLiteral("rm -r -- '%1'").arg(lock));
                     alert->show();
                     return alert;
                 },
                 Qt::Key_Return},
        TallCase{"ASheetWithALongReason",
                 [](QWidget &window, const Feedback &feedback) -> AlertSheet * {
                     // No show() call follows; the test still waits for this alert's window to be
                     // exposed, after showReason has run.
                     auto *alert = new NoiCalWindow(feedback, &window);
                     alert->showReason(QStringLiteral("/home/reader/Varnolt Calendar.ics"),
                                       QStringLiteral("It cannot be read:\n") + lines(120));
                     return alert;
                 },
                 Qt::Key_Escape}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
