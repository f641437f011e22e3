#include "gui/favorites/ImportWindow.h"

#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"
#include "core/platform/Prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

namespace varnolt {

ImportWindow::ImportWindow(Session &session, KeywordList list, QWidget *parent)
    : AlertSheet(QStringLiteral("HeadingText"), QStringLiteral("Message"), parent)
    , m_session(session)
    , m_import(list == KeywordList::Inclusions ? session.FavoritesList : session.ExclusionsList,
               list)
{
    setObjectName(QStringLiteral("ImportWindow"));
    makeMovableModal();
    const KeywordImport::Layout layout = m_import.layout();

    // Right to left: Merge (the default button while it shows), Replace or Import, Cancel.
    constexpr int ImportButtonWidth = 80;
    m_merge = addButton(QStringLiteral("Merge"), QStringLiteral("Merge"), !layout.importOnly,
                        ImportButtonWidth);
    m_replace = addButton(layout.replaceCaption, QStringLiteral("ReplaceButton"), layout.importOnly,
                          ImportButtonWidth);
    m_cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), false);
    m_merge->setVisible(!layout.importOnly);

    // The mode, as the buttons read it.
    m_typeText = new QLabel(textsFor(list).typeText, this);
    m_typeText->setObjectName(QStringLiteral("TypeText"));
    m_typeText->hide();

    setTexts(textsFor(list).importHeading, layout.message);
    setDesignSize(QSize(Width, 136), true);

    connect(m_merge, &QPushButton::clicked, this, &ImportWindow::Merge_Action);
    connect(m_replace, &QPushButton::clicked, this, &ImportWindow::ReplaceButton_Action);
    connect(m_cancel, &QPushButton::clicked, this, &ImportWindow::Cancel_Action);
}

QString ImportWindow::chooseFile(const QString &filter)
{
    const KeywordListTexts &texts = textsFor(list());
    return m_session.prompter().chooseOpenFile(
        texts.importTitle, texts.importPrompt,
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), filter);
}

void ImportWindow::Merge_Action()
{
    follow(m_import.merge(chooseFile(FileTypes::Any)));
}

void ImportWindow::ReplaceButton_Action()
{
    // The exported lists have no extension, so every file is offered first.
    follow(m_import.replace(chooseFile(FileTypes::Any + QStringLiteral(";;") + FileTypes::Text)));
}

void ImportWindow::Cancel_Action()
{
    close();
}

void ImportWindow::follow(const KeywordImport::Outcome &outcome)
{
    // Closed first, so a reason is told once, over the window the import was asked from, and
    // the question does not come back after it.
    Session &session = m_session;
    if (outcome.closeDialog)
        close();
    if (!outcome.heading.isEmpty())
        session.prompter().showMessage(outcome.heading, outcome.error);
    if (outcome.reselect)
        Globals::SelectFavorites(session);
    if (outcome.playSound)
        session.playSound(Sound::SentSound);
}

} // namespace varnolt
