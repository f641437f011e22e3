#include "support/FakePrompter.h"
#include "support/gui/AlertFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempHome.h"
#include "support/UpdateServers.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/OpenWindow.h"

#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"
#include "core/app/WeekLoaders.h"
#include "core/mail/SmtpFailure.h"
#include "core/output/SavePullList.h"
#include "core/platform/Feedback.h"
#include "core/releases/ReleaseRow.h"
#include "gui/calendar/NoiCalWindow.h"
#include "gui/calendar/iCalExportWindow.h"
#include "gui/mail/EmailAlert.h"
#include "gui/mail/EmailSettings.h"
#include "gui/output/NoChecksWindow.h"
#include "gui/prefs/PrefsAlert.h"
#include "gui/updates/DataDownloadWindow.h"
#include "gui/updates/DataFileUpdate.h"
#include "gui/updates/NoDataFilesAlert.h"
#include "gui/updates/NoUpdateWindow.h"
#include "gui/updates/UpdateCheckWindow.h"
#include "gui/updates/UpdateNeeded.h"
#include "gui/updates/UpdatesCommands.h"
#include "gui/widgets/AlertSheet.h"
#include "gui/widgets/AlertText.h"
#include "gui/widgets/DeleteConfirm.h"
#include "gui/widgets/IconCanvas.h"
#include "gui/widgets/MessageAlert.h"
#include "gui/widgets/QtPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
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
class AlertStyle : public AlertFixture
{
};

struct Kind
{
    const char *name;
    std::function<QDialog *(AlertStyle &)> show;
    bool sheetOfWindow; // window-modal on the window it belongs to; else a window of its own
};


// The shown texts that hold an alert's heading and its message (null where none does).
std::pair<AlertText *, AlertText *> shownTexts(const AlertSheet *alert)
{
    AlertText *heading = nullptr;
    AlertText *message = nullptr;
    for (AlertText *label : alert->findChildren<AlertText *>()) {
        if (label->isVisible() && label->text() == alert->headingText() && !heading)
            heading = label;
        else if (label->isVisible() && label->text() == alert->messageText())
            message = label;
    }
    return {heading, message};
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

    const auto [heading, message] = shownTexts(alert);
    ASSERT_NE(heading, nullptr);
    EXPECT_FALSE(heading->text().isEmpty());
    EXPECT_TRUE(heading->font().bold());
    // Plain text: shown as it was given, whatever markup it may look like.
    EXPECT_EQ(heading->toPlainText(), alert->headingText());
    EXPECT_EQ(heading->pos(), QPoint(96, 20));
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->font().bold());
    EXPECT_LT(QFontInfo(message->font()).pointSizeF(), QFontInfo(heading->font()).pointSizeF());
    EXPECT_EQ(message->toPlainText(), alert->messageText());
    EXPECT_EQ(message->x(), 96);
    EXPECT_EQ(message->y(), heading->geometry().bottom() + 1 + 4);
    // Any further text (a progress window's status line, a command) stands in the text column
    // too.
    for (QWidget *label : alert->findChildren<QWidget *>()) {
        if ((qobject_cast<QLabel *>(label) || qobject_cast<AlertText *>(label)) && label->isVisible()
            && label != heading && label != message) {
            EXPECT_EQ(label->x(), 96) << label->objectName().toStdString();
        }
    }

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
        if (i > 0) {
            EXPECT_EQ(buttons[i]->x() - buttons[i - 1]->geometry().right() - 1, 12);
        }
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
             return openWindow<NoDataFilesAlert>();
         },
         false},
        {"new version", [](AlertStyle &t) { return shown(&t.updates->updateNeeded()); }, false},
        {"up to date", [](AlertStyle &t) { return shown(&t.updates->noUpdateWindow()); }, false},
        {"version check progress", [](AlertStyle &t) { return shown(&t.updates->updateCheckWindow()); }, false},
        {"reported message",
         [](AlertStyle &t) {
             return shown(new MessageAlert(QStringLiteral("Your pull list could not be saved."),
                                           QStringLiteral("Permission denied"), &t.window));
         },
         false},
        {"reported message that looks like markup",
         [](AlertStyle &t) {
             return shown(new MessageAlert(QStringLiteral("<b>Not</b> saved &amp; <i>kept</i>"),
                                           QStringLiteral("The server said: <p>Denied</p> &lt;5&gt;"), &t.window));
         },
         false},
        {"replace question",
         [](AlertStyle &t) { return shown(new ReplaceAlert(QStringLiteral("/home/reader/Pull List.rtf"), &t.window)); },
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

// Every alert whose size is designed has that size with the texts it shows, in each of its
// modes: the heading on one line and the message whole above the buttons.
TEST_F(AlertStyle, EveryDesignedAlertHasItsSize)
{
    const QString calendar = paths.dataFolder() + QStringLiteral("/Varnolt Calendar.ics");
    struct Sized
    {
        const char *name;
        std::function<QDialog *(AlertStyle &)> show;
        QSize size;
    };
    const auto nothingSelected = [](PullListCommand command) {
        return [command](AlertStyle &t) -> QDialog * {
            auto *alert = new NoChecksWindow(t.feedback, &t.window);
            alert->showCommand(command);
            return alert;
        };
    };
    const Sized alerts[] = {
        {"nothing selected, save", nothingSelected(PullListCommand::Save), {413, 144}},
        {"nothing selected, print", nothingSelected(PullListCommand::Print), {413, 144}},
        {"nothing selected, e-mail", nothingSelected(PullListCommand::Email), {413, 144}},
        {"delete, archive", [](AlertStyle &t) { return shown(new DeleteConfirm(t.feedback, &t.window)); }, {417, 144}},
        {"delete, favorites",
         [](AlertStyle &t) -> QDialog * {
             auto *alert = new DeleteConfirm(t.feedback, &t.window);
             alert->setFavoritesMode();
             return shown(alert);
         },
         {417, 144}},
        {"e-mail address", [](AlertStyle &t) { return shown(new EmailAlert(&t.window)); }, {413, 136}},
        {"e-mail address, preferences",
         [](AlertStyle &t) -> QDialog * {
             auto *alert = new EmailAlert(&t.window);
             alert->setMessageText(EmailAlert::PreferencesMessage);
             return shown(alert);
         },
         {413, 136}},
        {"e-mail settings", [](AlertStyle &t) { return shown(new EmailSettings(&t.window)); }, {530, 202}},
        {"calendar export, as created",
         [](AlertStyle &t) { return shown(new iCalExportWindow(t.feedback, &t.window)); },
         {398, 136}},
        {"calendar export",
         [](AlertStyle &t) -> QDialog * {
             auto *alert = new iCalExportWindow(t.feedback, &t.window);
             alert->showExported();
             return alert;
         },
         {398, 136}},
        {"calendar unusable",
         [calendar](AlertStyle &t) -> QDialog * {
             auto *alert = new NoiCalWindow(t.feedback, &t.window);
             alert->showReason(calendar, QStringLiteral("It is not a calendar file, or it is incomplete."));
             return alert;
         },
         {481, 160}},
        {"old preferences", [](AlertStyle &) -> QDialog * { return PrefsAlert::showAlert(); }, {438, 348}},
        {"no data files",
         [](AlertStyle &t) -> QDialog * {
             t.updates->showNoDataFilesAlert({});
             return openWindow<NoDataFilesAlert>();
         },
         {506, 280}},
        {"new version", [](AlertStyle &t) { return shown(&t.updates->updateNeeded()); }, {491, 144}},
        {"up to date", [](AlertStyle &t) { return shown(&t.updates->noUpdateWindow()); }, {491, 144}},
        {"version check", [](AlertStyle &t) { return shown(&t.updates->updateCheckWindow()); }, {491, 144}},
        {"data-file check", [](AlertStyle &t) { return shown(&t.updates->dataFileUpdate()); }, {438, 144}},
        {"download", [](AlertStyle &t) { return shown(&t.updates->dataDownloadWindow()); }, {438, 144}},
    };
    for (const Sized &c : alerts) {
        SCOPED_TRACE(c.name);
        QPointer<QDialog> dialog = c.show(*this);
        ASSERT_TRUE(dialog);
        auto *alert = qobject_cast<AlertSheet *>(dialog.data());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->size(), c.size);

        const auto [heading, message] = shownTexts(alert);
        ASSERT_TRUE(heading && message);
        EXPECT_LE(heading->heightForWidth(heading->width()), 20) << "a heading of one line";
        EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "the whole message";
        int buttonsTop = alert->height();
        for (QPushButton *button : alert->findChildren<QPushButton *>())
            if (button->isVisible())
                buttonsTop = std::min(buttonsTop, button->y());
        EXPECT_EQ(buttonsTop, alert->height() - 20 - 20);
        // At least 12 pixels between the icon or the last text and the buttons.
        int textBottom = 20 + 64; // the icon
        for (QWidget *w : alert->findChildren<QWidget *>())
            if (w->isVisible() && w->y() >= heading->y() && w->y() < buttonsTop && !qobject_cast<QPushButton *>(w))
                textBottom = std::max(textBottom, w->geometry().bottom() + 1);
        EXPECT_GE(buttonsTop - textBottom, 12) << "the buttons cover a text";
        if (alert->height() > c.size.height()) {
            EXPECT_EQ(buttonsTop - textBottom, 12) << "taller than the texts need";
        }
        delete dialog.data();
    }
}

// A reported message has no size of its own: the alert is as tall as its texts need at its
// width, with the buttons 12 pixels below them and no empty band, whatever the message.
TEST_F(AlertStyle, EveryMessageAlertFitsItsText)
{
    // The message a start gives when "Comic Favorites" is a folder.
    ASSERT_TRUE(QDir().mkpath(paths.favoritesFile()));
    FakePrompter told;
    session.setPrompter(&told);
    Globals::LoadFavoritesData(session);
    ASSERT_EQ(told.alerts.size(), 1);
    ASSERT_EQ(told.alerts[0].heading, QStringLiteral("Your favorites could not be read."));

    SmtpFailure unreachable;
    unreachable.kind = SmtpFailure::Kind::CouldNotConnect;
    unreachable.server = QStringLiteral("mail.example.org");
    unreachable.port = 25;
    unreachable.detail = QStringLiteral("Failed to connect to mail.example.org port 25 after 3 ms: "
                                        "Couldn't connect to server");
    const struct
    {
        const char *name;
        std::function<AlertSheet *()> make;
    } alerts[] = {
        {"favorites that are a folder",
         [&] { return new MessageAlert(told.alerts[0].heading, told.alerts[0].message, &window); }},
        {"a heading alone",
         [&] { return new MessageAlert(QStringLiteral("The message was not sent."), QString(), &window); }},
        {"a mail server out of reach",
         [&] { return new MessageAlert(unreachable.heading(), unreachable.message(), &window); }},
        {"a long heading",
         [&] {
             return new MessageAlert(QStringLiteral("The new comic release data files were installed, but this "
                                                    "week's list could not be shown in the main window."),
                                     QStringLiteral("Permission denied"), &window);
         }},
        {"the replace question",
         [&] { return new ReplaceAlert(QStringLiteral("/home/reader/Pull List For 07-13-2005.rtf"), &window); }},
        // The no-data alert's question about a list that could not be read keeps its width
        // but not the height designed for the longer first-start message.
        {"the damaged-list question",
         [&]() -> AlertSheet * {
             home.write(paths.shippingFile(), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
             QString error;
             EXPECT_FALSE(Globals::LoadCurrentData(session, &error));
             updates->showNoDataFilesAlert(error);
             auto *alert = openWindow<NoDataFilesAlert>();
             EXPECT_EQ(alert->headingText(), NoDataFilesAlert::ProblemHeading);
             EXPECT_EQ(alert->width(), 506);
             return alert;
         }},
    };
    for (const auto &c : alerts) {
        SCOPED_TRACE(c.name);
        QPointer<AlertSheet> alert = c.make();
        alert->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(alert, VARNOLT_WAIT_TIMEOUT_MS));
        const auto [heading, message] = shownTexts(alert);
        ASSERT_NE(heading, nullptr);
        EXPECT_GE(alert->width(), 413);
        EXPECT_GE(heading->height(), heading->heightForWidth(heading->width())) << "the whole heading";
        if (message) {
            EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "the whole message";
        }
        int buttonsTop = alert->height();
        for (QPushButton *button : alert->findChildren<QPushButton *>())
            if (button->isVisible())
                buttonsTop = std::min(buttonsTop, button->y());
        EXPECT_EQ(buttonsTop, alert->height() - 20 - 20);
        const int textBottom = std::max(20 + 64, (message ? message : heading)->geometry().bottom() + 1);
        EXPECT_EQ(buttonsTop - textBottom, 12)
            << alert->width() << " x " << alert->height() << ", the texts end at " << textBottom;
        delete alert.data();
    }
}

// A reported message waits in the program's alert (not a plain message box) until OK, which
// Return presses.
TEST_F(AlertStyle, PrompterShowsMessagesInTheProgramsAlert)
{
    QtPrompter prompter(&window);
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
    prompter.showMessage(QStringLiteral("Your pull list could not be saved."),
                         QStringLiteral("No space left on device"));
    ASSERT_FALSE(seen.isEmpty()) << "no modal window was shown";
    EXPECT_EQ(seen, QStringLiteral("varnolt::MessageAlert"));
    EXPECT_EQ(heading, QStringLiteral("Your pull list could not be saved."));
    EXPECT_EQ(message, QStringLiteral("No space left on device"));
}

// The heading and the message of a reported failure are the ones its command gives: a file
// name with a full stop and a blank in it is never cut in two, and the reason always has its
// place below the heading.
TEST_F(AlertStyle, AReportedFailureShowsTheHeadingAndMessageItsCommandGives)
{
    class SavingInto : public QtPrompter
    {
    public:
        using QtPrompter::QtPrompter;
        QString path;
        QString getSaveFileName(const QString &, const QString &, const QString &) override { return path; }
    } prompter(&window);
    // A folder that is not there: the write fails.
    prompter.path = home.root() + QStringLiteral("/gone/old list. v2.rtf");
    Session session(paths);
    session.setPrompter(&prompter);
    session.main.listBox(2).setRows({ReleaseRow::make(QStringLiteral("Batman #637"), QStringLiteral("MAR050001"),
                                                      QStringLiteral("2.25"))});
    session.main.listBox(2).setTicks({true});

    QString heading, message;
    QTimer::singleShot(0, [&] {
        auto *alert = qobject_cast<AlertSheet *>(QApplication::activeModalWidget());
        if (!alert)
            return;
        expectTheProgramsAlert(alert);
        heading = alert->headingText();
        message = alert->messageText();
        activate(alert);
        pressKey(Qt::Key_Return);
    });
    EXPECT_EQ(savePullList(session.pullListSource(), prompter, session.feedback()), SaveOutcome::Failed);
    EXPECT_EQ(heading, QStringLiteral("Your pull list could not be saved.")) << heading.toStdString();
    EXPECT_TRUE(message.startsWith(QStringLiteral("The file \u201Cold list. v2.rtf\u201D could not be written")))
        << message.toStdString();
}

// A message stands over the window that asks (given, or else the active one), and after OK
// that window is in front and active again, not the main window.
TEST_F(AlertStyle, AMessageBelongsToTheWindowThatAsked)
{
    QtPrompter prompter(&window); // the main window
    QWidget asking;
    asking.resize(300, 200);
    asking.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&asking, VARNOLT_WAIT_TIMEOUT_MS));

    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "the window named" : "the window in front");
        activate(named ? &window : &asking);
        QWidget *over = nullptr;
        QTimer::singleShot(0, [&] {
            QWidget *alert = QApplication::activeModalWidget();
            if (!alert)
                return;
            over = alert->parentWidget();
            // The main window comes forward meanwhile, as a click on it would bring it.
            window.activateWindow();
            activate(alert);
            pressKey(Qt::Key_Return);
        });
        prompter.showMessage(QStringLiteral("The message was not sent."), QString(), named ? &asking : nullptr);
        EXPECT_EQ(over, &asking);
        EXPECT_EVENTUALLY(QApplication::activeWindow() == &asking)
            << "active after OK: " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    }
}

// Answers the modal windows of a blocking call in turn, as a person would: each step waits for
// its kind of window to be the active modal one and then acts on it.
class ModalScript
{
public:
    struct Step
    {
        const char *kind; // the class name the step waits for
        std::function<void(QWidget *)> act;
    };
    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    qsizetype stepsDone() const { return m_done; }
    QStringList unexpected() const { return m_unexpected; }

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_acting)
            return;
        const QString kind = QString::fromLatin1(modal->metaObject()->className());
        if (m_done >= m_steps.size() || kind != QString::fromLatin1(m_steps[m_done].kind)) {
            // Something this script does not expect: record it and close it, so the call ends.
            m_unexpected << kind;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            m_acting = modal;
            return;
        }
        // Acts from the event loop, not from this tick: an act may open a window that waits,
        // and the timer does not fire again while its tick is still running.
        m_acting = modal;
        QMetaObject::invokeMethod(
            modal, [act = m_steps[m_done++].act, modal] { act(modal); }, Qt::QueuedConnection);
    }

    QList<Step> m_steps;
    qsizetype m_done = 0;
    QStringList m_unexpected;
    QPointer<QWidget> m_acting; // the window acted on, until it is gone
    QTimer m_timer;
};

// The save dialog asks before it replaces a file, in the program's alert. Its default button
// and Escape go back to the save dialog, at the chosen file; only Replace gives the file.
TEST_F(AlertStyle, SaveDialogAsksBeforeReplacingInTheProgramsAlert)
{
    const QString existing = home.root() + QStringLiteral("/Pull List.rtf");
    const QString fresh = home.root() + QStringLiteral("/New List.rtf");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    QtPrompter prompter(&window);
    // Types the name into the dialog's name field (which has the focus, so selectFile would
    // not change it) and saves, in the folder the dialog shows.
    auto choose = [](const QString &path) {
        return [path](QWidget *w) {
            auto *dialog = static_cast<QFileDialog *>(w);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(dialog->directory().absolutePath(), QFileInfo(path).absolutePath());
            name->setText(QFileInfo(path).fileName());
            static_cast<QDialog *>(dialog)->accept(); // what its Save button does
        };
    };
    auto expectStartsAt = [](const QString &path) {
        return [path](QWidget *w) {
            auto *dialog = static_cast<QFileDialog *>(w);
            EXPECT_EQ(dialog->selectedFiles().value(0), path) << "back at the chosen file";
            static_cast<QDialog *>(dialog)->accept();
        };
    };
    QString heading;
    auto press = [&heading](Qt::Key key) {
        return [key, &heading](QWidget *w) {
            expectTheProgramsAlert(static_cast<QDialog *>(w));
            heading = static_cast<AlertSheet *>(w)->headingText();
            activate(w);
            pressKey(key);
        };
    };
    auto clickReplace = [](QWidget *w) {
        auto *replace = w->findChild<QPushButton *>(QStringLiteral("PushButton1"));
        ASSERT_NE(replace, nullptr);
        EXPECT_EQ(replace->text(), QStringLiteral("Replace"));
        EXPECT_FALSE(replace->isDefault());
        replace->click();
    };

    {
        ModalScript script({{"QFileDialog", choose(existing)},
                            {"varnolt::ReplaceAlert", press(Qt::Key_Return)},
                            {"QFileDialog", expectStartsAt(existing)},
                            {"varnolt::ReplaceAlert", press(Qt::Key_Escape)},
                            {"QFileDialog", expectStartsAt(existing)},
                            {"varnolt::ReplaceAlert", clickReplace}});
        EXPECT_EQ(prompter.getSaveFileName(QStringLiteral("Save"), existing, FileTypes::TextOrAny), existing);
        EXPECT_EQ(script.stepsDone(), 6);
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
    }
    EXPECT_EQ(heading, QStringLiteral("\u201CPull List.rtf\u201D already exists."));
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept")) << "asking writes nothing";

    // A new name asks nothing; cancelling the dialog after a Cancel gives no file.
    {
        ModalScript script({{"QFileDialog", choose(fresh)}});
        EXPECT_EQ(prompter.getSaveFileName(QStringLiteral("Save"), existing, FileTypes::TextOrAny), fresh);
        EXPECT_EQ(script.stepsDone(), 1);
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
    }
    {
        ModalScript script({{"QFileDialog", choose(existing)},
                            {"varnolt::ReplaceAlert", press(Qt::Key_Escape)},
                            {"QFileDialog", [](QWidget *w) { static_cast<QFileDialog *>(w)->reject(); }}});
        EXPECT_EQ(prompter.getSaveFileName(QStringLiteral("Save"), existing, FileTypes::TextOrAny), QString());
        EXPECT_EQ(script.stepsDone(), 3);
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
    }
}

} // namespace
