/*
 * An alert asking to fetch the weekly lists, with two wordings: the first-start text set when it
 * is built, and a problem text that setProblem() swaps in when this week's file exists but cannot
 * be read. OK closes the alert and has the owner open the download window. Quit, and Escape
 * through reject(), call the context's quit callback. Ctrl+W is swallowed with a beep.
 */
#include "gui/updates/NoDataFilesAlert.h"

#include "gui/updates/UpdatesCommands.h"

#include <QKeyEvent>
#include <QPushButton>

namespace varnolt {

namespace {
// The size the first-start text was laid out for; setProblem() keeps only its width.
const QSize DesignedSize(506, 280);
}

const QString NoDataFilesAlert::Heading =
    QStringLiteral("There are no current comic release data files installed!");

const QString NoDataFilesAlert::Message = QStringLiteral(
    "I need to log onto the internet and download the necessary comic book release text files "
    "from the Diamond Comic Distributor's server. Without these files, I won't be able to help "
    "you create a custom pull list.\n\n"
    "The files I need are just plain text files that contain the current week's list of comic "
    "book releases as well as comic books that are expected to be released next week.\n\n"
    "For the security minded, no data will be transmitted from your system \u2014 I just have to "
    "download the text files to your computer so I can perform my task. Again, without these "
    "files, I can't show you a list of comics.\n\n"
    "Do you want me to retrieve the necessary files?");

const QString NoDataFilesAlert::ProblemHeading =
    QStringLiteral("This week's comic release data file could not be read!");

QString NoDataFilesAlert::problemMessage(const QString &problem)
{
    // The problem comes first, then a fixed paragraph that repeats the first start's question.
    return problem
           + QStringLiteral(
               "\n\nI left the file where it is. I can download the current comic release text "
               "files from the Diamond Comic Distributor's server in its place; no data will be "
               "transmitted from your system.\n\n"
               "Do you want me to retrieve the necessary files?");
}

NoDataFilesAlert::NoDataFilesAlert(UpdatesCommands &owner)
    : UpdateDialog(owner, QStringLiteral("NoDataFilesAlert"), DesignedSize, QStringLiteral("StaticText1"),
                   QStringLiteral("StaticText2"))
{
    setTexts(Heading, Message);
    QPushButton *ok = addButton(QStringLiteral("OK"), QStringLiteral("PushButton1"), true);
    QPushButton *quit = addButton(QStringLiteral("Quit"), QStringLiteral("PushButton2"), false);
    connect(ok, &QPushButton::clicked, this, &NoDataFilesAlert::PushButton1_Action);
    connect(quit, &QPushButton::clicked, this, &NoDataFilesAlert::PushButton2_Action);
    // The beep sounds once, as the alert is built, whichever wording it later shows.
    owner.context().beep();
}

void NoDataFilesAlert::setProblem(const QString &problem)
{
    setTexts(ProblemHeading, problemMessage(problem));
    // The designed height is the first start's long message's; this one is as tall as it needs.
    setDesignSize(QSize(DesignedSize.width(), 0), true);
}

void NoDataFilesAlert::PushButton1_Action()
{
    UpdatesCommands &owner = m_owner; // this alert is gone after close()
    close();
    owner.showDataDownloadWindow();
}

void NoDataFilesAlert::PushButton2_Action()
{
    // quit may be empty; with none set, Quit does nothing and the alert stays open.
    if (m_owner.context().quit)
        m_owner.context().quit();
}

// Escape goes to Quit rather than the base close(), so dismissing the alert ends the program
// instead of only closing it.
void NoDataFilesAlert::reject()
{
    PushButton2_Action();
}

void NoDataFilesAlert::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+W beeps and goes no further, so it cannot close the alert; other keys reach
    // UpdateDialog.
    if (event->key() == Qt::Key_W && event->modifiers().testFlag(Qt::ControlModifier)) {
        m_owner.context().beep();
        return;
    }
    UpdateDialog::keyPressEvent(event);
}

} // namespace varnolt
