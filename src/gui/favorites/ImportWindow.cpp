#include "gui/favorites/ImportWindow.h"

#include "core/app/SelectionGlobals.h"
#include "core/app/Session.h"
#include "core/platform/Prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

namespace varnolt {

ImportWindow::ImportWindow(Session &session, KeywordList list, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_import(list == KeywordList::Inclusions ? session.FavoritesList : session.ExclusionsList,
               list)
{
    setObjectName(QStringLiteral("ImportWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(Width, Height);

    const KeywordImport::Layout layout = m_import.layout();

    m_message = new QLabel(layout.message, this);
    m_message->setObjectName(QStringLiteral("Message"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setGeometry(20, 14, 331, 37);

    m_merge = new QPushButton(QStringLiteral("Merge"), this);
    m_merge->setObjectName(QStringLiteral("Merge"));
    m_replace = new QPushButton(layout.replaceCaption, this);
    m_replace->setObjectName(QStringLiteral("ReplaceButton"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    for (QPushButton *button : {m_merge, m_replace, m_cancel})
        button->setAutoDefault(false);

    // The mode, as the buttons read it.
    m_typeText = new QLabel(textsFor(list).typeText, this);
    m_typeText->setObjectName(QStringLiteral("TypeText"));
    m_typeText->hide();

    if (layout.importOnly) {
        // Only "Import", where "Merge" would be, and Cancel 12 pixels to its left.
        m_merge->hide();
        m_replace->setGeometry(271, 68, 80, 20);
        m_cancel->setGeometry(271 - 12 - 72, 68, 72, 20);
        m_replace->setDefault(true);
    } else {
        m_merge->setGeometry(271, 68, 80, 20);
        m_replace->setGeometry(179, 68, 80, 20);
        m_cancel->setGeometry(20, 68, 72, 20);
        m_merge->setDefault(true);
    }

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
    // the dialog does not come back after it. Closing deletes this window later, not now.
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
