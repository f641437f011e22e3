/*
 * Builds the e-mail command on top of a pull-list fixture: a session with its folders, two title
 * rows in list 1, the summary turned off, and a sender name and address set. It also builds the
 * operations, main window and output commands that the mail commands need. Tests call emailCommand
 * to run the Tools item and get its window. They then drive that window through named child
 * widgets with typeTo, click and status, while settingsOpened counts calls of the callback handed
 * to MailCommands.
 */
#pragma once

#include "support/PullListFixture.h"
#include "support/SmtpTestServer.h"
#include "support/Wait.h"

#include "core/app/GlobalsWeekOperations.h"
#include "core/mail/CurlSmtpTransport.h"
#include "gui/mail/EmailWindow.h"
#include "gui/mail/MailCommands.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/output/OutputCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace varnolt::test {

// The e-mail command over a session with two ticked titles, the mail settings set but for
// the server, and the pieces it works with.
class MailFixture : public PullListFixture
{
protected:
    MailFixture()
    {
        session.paths.createFolders();
        setRows(1, {{QStringLiteral("Hellboy #3"), QStringLiteral("A1"), QStringLiteral("2.99")},
                    {QStringLiteral(".Hack Legend"), QStringLiteral("A2"), QStringLiteral("3.50")}});
        session.prefs.IncludeSummaryCheckValue = QStringLiteral("false");
        session.prefs.EmailNameFieldValue = QStringLiteral("Reader");
        session.prefs.EmailAddressFieldValue = QStringLiteral("reader@example.org");
    }

    QString listPath() const { return session.paths.emailListFile(); }
    void writeList(const QByteArray &bytes) const { home.write(listPath(), bytes); }

    // Email Selections; the window it shows.
    EmailWindow *emailCommand()
    {
        mail.ToolsEmailSelections_Action();
        return mail.window();
    }

    // Looks a child up by object name; a missing one records a test failure that names it, and
    // comes back as null.
    template<typename T>
    static T *child(QWidget *w, const char *name)
    {
        T *found = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static void typeTo(EmailWindow *w, const QString &text)
    {
        QLineEdit *to = child<QLineEdit>(w, "MailTo");
        // Clearing first makes the typed keys replace any address already in the field instead of
        // adding to it.
        to->clear();
        QTest::keyClicks(to, text);
    }
    static void click(QWidget *w, const char *button)
    {
        QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
    }
    static QString status(EmailWindow *w) { return child<QLabel>(w, "StatusText")->text(); }

    // Members are built in declaration order, each from the ones above it, so moving operations,
    // window, output or mail ahead of what it takes would hand it an unbuilt object.
    GlobalsWeekOperations operations{session};
    MainWindow window{session, operations};
    OutputCommands output{session, window};
    int settingsOpened = 0; // OpenSysPrefs calls
    MailCommands mail{session, output, [this] { ++settingsOpened; }};
};

} // namespace varnolt::test
