#include "support/LoopbackHttpServer.h"
#include "support/TempHome.h"
#include "support/UpdateServers.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include "core/platform/Feedback.h"
#include "gui/calendar/NoiCalWindow.h"
#include "gui/calendar/iCalExportWindow.h"
#include "gui/mail/EmailAlert.h"
#include "gui/mail/EmailSettings.h"
#include "gui/output/NoChecksWindow.h"
#include "gui/prefs/PrefsAlert.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/updates/NoUpdateWindow.h"
#include "gui/updates/UpdateCheckWindow.h"
#include "gui/updates/UpdateNeeded.h"
#include "gui/updates/UpdatesCommands.h"
#include "gui/widgets/AlertSheet.h"
#include "gui/widgets/DeleteConfirm.h"
#include "gui/widgets/IconCanvas.h"
#include "gui/widgets/MessageAlert.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Every kind of alert the program shows, made the way its owner makes it.
class AlertStyle : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(paths.createFolders());
        window.resize(700, 500);
        window.show();
        updates = std::make_unique<UpdatesCommands>(UpdatesContext{
            paths, urlsOf(server), fastTimings(), QStringLiteral("1.5"), [] {}, [](const QUrl &) { return true; },
            nullptr, [] {}, [] {}, [] {}});
    }
    void TearDown() override
    {
        updates.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                delete w;
    }

    TempHome home;
    AppPaths paths = home.paths();
    LoopbackHttpServer server;
    Feedback feedback;
    QWidget window;
    std::unique_ptr<UpdatesCommands> updates;
};

struct Kind
{
    const char *name;
    std::function<QDialog *(AlertStyle &)> show;
    bool sheetOfWindow; // window-modal on the window it belongs to; else a window of its own
};

QDialog *shown(QDialog *alert)
{
    alert->show();
    return alert;
}

// The look every alert shares: the program icon at 20, 20; a bold heading right of it; the
// message in a smaller, not bold font below; the buttons at the bottom right, 20 high, 12
// apart and 20 from the edges.
void expectTheProgramsAlert(QDialog *dialog)
{
    auto *alert = qobject_cast<AlertSheet *>(dialog);
    ASSERT_NE(alert, nullptr) << dialog->metaObject()->className() << " is not the program's alert";
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(alert->windowTitle().isEmpty());

    const QList<IconCanvas *> icons = alert->findChildren<IconCanvas *>();
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(icons[0]->objectName(), QStringLiteral("Canvas1"));
    EXPECT_EQ(icons[0]->geometry(), QRect(20, 20, 64, 64));

    QLabel *heading = nullptr;
    QLabel *message = nullptr;
    for (QLabel *label : alert->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text() == alert->headingText() && !heading)
            heading = label;
        else if (label->isVisible() && label->text() == alert->messageText())
            message = label;
    }
    ASSERT_NE(heading, nullptr);
    EXPECT_FALSE(heading->text().isEmpty());
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->textFormat(), Qt::PlainText);
    EXPECT_EQ(heading->pos(), QPoint(96, 20));
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->font().bold());
    EXPECT_LT(QFontInfo(message->font()).pointSizeF(), QFontInfo(heading->font()).pointSizeF());
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->x(), 96);
    EXPECT_EQ(message->y(), heading->geometry().bottom() + 1 + 4);

    QList<QPushButton *> buttons;
    for (QPushButton *button : alert->findChildren<QPushButton *>())
        if (button->isVisible())
            buttons << button;
    ASSERT_FALSE(buttons.isEmpty());
    std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    EXPECT_EQ(buttons.last()->geometry().right() + 1, alert->width() - 20);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(buttons[i]->objectName().toStdString());
        EXPECT_EQ(buttons[i]->height(), 20);
        EXPECT_GE(buttons[i]->width(), 72);
        EXPECT_EQ(buttons[i]->geometry().bottom() + 1, alert->height() - 20);
        if (i > 0)
            EXPECT_EQ(buttons[i]->x() - buttons[i - 1]->geometry().right() - 1, 12);
    }
    EXPECT_LE(std::count_if(buttons.begin(), buttons.end(), [](auto *b) { return b->isDefault(); }), 1);
}

TEST_F(AlertStyle, EveryAlertIsTheProgramsAlert)
{
    const Kind kinds[] = {
        {"e-mail address", [](AlertStyle &t) { return shown(new EmailAlert(&t.window)); }, true},
        {"e-mail settings", [](AlertStyle &t) { return shown(new EmailSettings(&t.window)); }, true},
        {"nothing ticked", [](AlertStyle &t) { return shown(new NoChecksWindow(t.feedback, &t.window)); }, true},
        {"no calendar",
         [](AlertStyle &t) -> QDialog * {
             auto *alert = new NoiCalWindow(t.feedback, &t.window);
             alert->showReason(QStringLiteral("/home/reader/Varnolt Calendar.ics"), QStringLiteral("It is no calendar."));
             return alert;
         },
         true},
        {"calendar export", [](AlertStyle &t) { return shown(new iCalExportWindow(t.feedback, &t.window)); }, true},
        {"delete", [](AlertStyle &t) { return shown(new DeleteConfirm(t.feedback, &t.window)); }, true},
        {"old preferences", [](AlertStyle &) -> QDialog * { return PrefsAlert::showAlert(); }, false},
        {"no data files",
         [](AlertStyle &t) -> QDialog * {
             t.updates->showNoDataFilesAlert({});
             return t.updates->openNoDataFilesAlert();
         },
         false},
        {"new version", [](AlertStyle &t) { return shown(&t.updates->updateNeeded()); }, false},
        {"up to date", [](AlertStyle &t) { return shown(&t.updates->noUpdateWindow()); }, false},
        {"version check progress", [](AlertStyle &t) { return shown(&t.updates->updateCheckWindow()); }, false},
        {"reported message",
         [](AlertStyle &t) {
             return shown(new MessageAlert(QStringLiteral("The file could not be saved. Permission denied"),
                                           &t.window));
         },
         false},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        QPointer<QDialog> alert = kind.show(*this);
        ASSERT_TRUE(alert);
        expectTheProgramsAlert(alert);
        if (kind.sheetOfWindow) {
            EXPECT_EQ(alert->parentWidget(), &window);
            EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
        } else {
            EXPECT_EQ(alert->windowType(), Qt::Dialog);
            EXPECT_NE(alert->windowModality(), Qt::NonModal);
        }
        delete alert.data();
    }
}

// A reported message waits in the program's alert (not a plain message box) until OK, which
// Return presses; the whole text stays, its first sentence as the heading.
TEST_F(AlertStyle, PrompterShowsMessagesInTheProgramsAlert)
{
    AlertPrompter prompter(&window);
    const QString text = QStringLiteral("The pull list could not be saved to \"/tmp/x.rtf\".\nNo space left on device");
    QString seen, heading, message;
    QTimer::singleShot(0, [&] {
        QWidget *shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        seen = QString::fromLatin1(shown->metaObject()->className());
        if (auto *alert = qobject_cast<MessageAlert *>(shown)) {
            expectTheProgramsAlert(alert);
            heading = alert->headingText();
            message = alert->messageText();
        }
        activate(shown);
        pressKey(Qt::Key_Return);
    });
    prompter.showMessage(text);
    ASSERT_FALSE(seen.isEmpty()) << "no modal window was shown";
    EXPECT_EQ(seen, QStringLiteral("varnolt::MessageAlert"));
    EXPECT_EQ(heading, QStringLiteral("The pull list could not be saved to \"/tmp/x.rtf\"."));
    EXPECT_EQ(message, QStringLiteral("No space left on device"));
}

TEST(MessageAlertSplit, FirstSentenceIsTheHeading)
{
    struct Case
    {
        const char *text;
        const char *heading;
        const char *message;
    };
    const Case cases[] = {
        {"Permission denied", "Permission denied", ""},
        {"Could not write. Disk full.", "Could not write.", "Disk full."},
        {"Done!  Really?  Yes.", "Done!", "Really?  Yes."},
        {"First line\n\nSecond line", "First line", "Second line"},
        {"Version 1.5 is out. Get it", "Version 1.5 is out.", "Get it"},
        {"File \"a.rtf\" is locked.", "File \"a.rtf\" is locked.", ""},
        {"Trailing break.\n", "Trailing break.", ""},
        {"\nLeading break", "Leading break", ""},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const MessageAlert::Parts parts = MessageAlert::split(QString::fromUtf8(c.text));
        EXPECT_EQ(parts.heading, QString::fromUtf8(c.heading)) << c.text;
        EXPECT_EQ(parts.message, QString::fromUtf8(c.message)) << c.text;
    }
}

} // namespace
