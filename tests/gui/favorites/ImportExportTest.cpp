/*
 * Tests the dialog that imports a keyword list from a file, and the export of the exclusions list,
 * using the fixture's fake prompter to answer file choices and record prompts and messages. Each
 * import test opens the dialog through a menu command and presses one of its buttons. It then
 * checks the resulting list file, the user's own file, the manager's rows and ticks, and the
 * sounds played. The dialog has two forms: Merge/Replace/Cancel when the list file exists, and
 * Import/Cancel when it does not. A last test drives the real QtPrompter file dialogs and closes
 * them from a zero-delay timer.
 */
#include "FavoritesFixture.h"

#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"

#include "gui/favorites/ImportWindow.h"
#include "gui/widgets/QtPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

using namespace varnolt;

namespace {

// The helpers look the dialog and its widgets up by object name on every call, so a closed dialog
// shows up as null rather than as a stale pointer.
class ImportExportTest : public test::FavoritesFixture
{
protected:
    // Because this searches afresh each time, the EXPECT_EVENTUALLY(dialog() == nullptr) checks
    // can watch the window close.
    ImportWindow *dialog() const { return test::openWindow<ImportWindow>(); }
    QPushButton *button(const char *name) const
    {
        // With no dialog open this gives nullptr instead of dereferencing; a name that matches no
        // button also gives nullptr through findChild.
        return dialog() ? dialog()->findChild<QPushButton *>(QString::fromUtf8(name)) : nullptr;
    }
    QString message() const
    {
        // Precondition: the dialog is open and has a QLabel named "Message"; otherwise this
        // dereferences a null pointer.
        return dialog()->findChild<QLabel *>(QStringLiteral("Message"))->text();
    }
    // Sets the path the fake prompter returns from its next open-file prompt; an empty path stands
    // for a cancelled choice.
    void pick(const QString &path) { prompter.openAnswer = path; }
    QString desktopFile(const char *name, const QByteArray &bytes)
    {
        // Returns the path that home.write reports, which callers hand straight to pick.
        return home.write(QStringLiteral("Desktop/") + QString::fromUtf8(name), bytes);
    }
};

// The fixture's exclusions file exists and holds "spider", so the dialog shows its three-button
// form.
TEST_F(ImportExportTest, WithAListFileTheDialogOffersMergeReplaceAndCancel)
{
    commands().ImportItemsImportExclusionsList_Action();
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), VARNOLT_WAIT_TIMEOUT_MS));
    // Untitled, at its own size, with the question above its three buttons.
    EXPECT_TRUE(dialog()->windowTitle().isEmpty()) << dialog()->windowTitle().toStdString();
    // Fixed size and x positions pin the layout: in this form Replace sits at 179 and Cancel at
    // 20.
    EXPECT_EQ(dialog()->size(), QSize(371, 108));
    EXPECT_EQ(message(), QStringLiteral("Would you like your imported data to merge with or replace "
                                        "your exisiting Exclusion list?"));
    EXPECT_TRUE(button("Merge")->isVisible());
    EXPECT_TRUE(button("Merge")->isDefault());
    EXPECT_EQ(button("ReplaceButton")->text(), QStringLiteral("Replace"));
    EXPECT_EQ(button("ReplaceButton")->x(), 179);
    EXPECT_EQ(button("Cancel")->x(), 20);

    // Escape is the cancel button: the dialog closes and nothing changes.
    test::activate(dialog());
    test::pressKey(Qt::Key_Escape);
    EXPECT_EVENTUALLY(dialog() == nullptr);
    // The file still holds exactly what the fixture wrote, so Escape imported nothing.
    EXPECT_EQ(file(session.paths.exclusionsFile()), QByteArray("spider\n"));
}

TEST_F(ImportExportTest, WithoutAListFileOnlyImportIsOfferedAndItCreatesTheFile)
{
    // Removing the list file switches the dialog to its Import form: Merge is hidden, the Replace
    // button is relabelled "Import" and becomes the default, and the buttons move right (271 and
    // 187).
    QFile::remove(session.paths.favoritesFile());
    commands().ImportItemsImportInclusionsList_Action();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog(), VARNOLT_WAIT_TIMEOUT_MS));
    EXPECT_EQ(message(), QStringLiteral("Click the \"Import\" button and then select the \"Comic "
                                        "Favorites\" file you would like to import."));
    EXPECT_FALSE(button("Merge")->isVisible());
    EXPECT_EQ(button("ReplaceButton")->text(), QStringLiteral("Import"));
    EXPECT_EQ(button("ReplaceButton")->x(), 271);
    EXPECT_TRUE(button("ReplaceButton")->isDefault());
    EXPECT_EQ(button("Cancel")->x(), 187);

    const QByteArray picked = "hellboy\nwizard\n";
    pick(desktopFile("Comic Favorites", picked));
    test::activate(dialog());
    test::pressKey(Qt::Key_Return); // the default button
    EXPECT_EVENTUALLY(dialog() == nullptr);
    // The prompter records the title and prompt of each open dialog, so one entry means exactly
    // one file was asked for.
    EXPECT_EQ(prompter.openPrompts, QStringList({"Importing Inclusions List"}));
    EXPECT_EQ(prompter.promptTexts, QStringList({"Choose your exported \"Comic Favorites\" file."}));
    EXPECT_EQ(file(session.paths.favoritesFile()), picked);
    // The import copies the chosen file: the source is left in place with its bytes unchanged.
    EXPECT_EQ(file(prompter.openAnswer), picked); // the user's file is still there
    // The new keywords tick matching releases regardless of case: "hellboy" ticks "Hellboy Weird
    // Tales #8" on tab 1 and "wizard" ticks "Wizard #164" on tab 5.
    EXPECT_EQ(ticked(1), QStringList({"Hellboy Weird Tales #8"}));
    EXPECT_EQ(ticked(5), QStringList({"Wizard #164"}));
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::SentSound}));
}

TEST_F(ImportExportTest, MergeTakesCaseVariantsAndRepeatsOnceAndTheOpenManagerFollows)
{
    openManager();
    // Trace: the existing list x-men, batman is merged with BATMAN, Green Lantern, a blank line,
    // green lantern, x-men. The blank line is dropped and each case-insensitive repeat is kept
    // once, with the imported first spelling. The result comes out sorted: BATMAN, Green Lantern,
    // x-men.
    pick(desktopFile("Comic Favorites", "BATMAN\nGreen Lantern\n\ngreen lantern\nx-men\n"));
    commands().ImportItemsImportInclusionsList_Action();
    QTest::mouseClick(button("Merge"), Qt::LeftButton);
    EXPECT_EVENTUALLY(dialog() == nullptr);

    EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("BATMAN\nGreen Lantern\nx-men\n"));
    EXPECT_EQ(rows(0), QStringList({"BATMAN", "Green Lantern", "x-men"}));
    EXPECT_EQ(ticked(2), QStringList({"Batman #637", "Green Lantern #1"}));
    EXPECT_EQ(mainText("TotalSelected"), QStringLiteral("3 out of 7 titles selected totalling $8.23."));
    EXPECT_TRUE(QFile::exists(prompter.openAnswer));

    // The manager's next change keeps the imported keywords.
    type(0, QStringLiteral("astro"));
    click("AddButton");
    EXPECT_EQ(file(session.paths.favoritesFile()),
              QByteArray("BATMAN\nGreen Lantern\nx-men\nastro\n"));
}

// A file that is no keyword list is refused with its reason, told once: the import ends
// there, as it does after any chosen file, and the question does not come back.
TEST_F(ImportExportTest, ACancelledOpenDialogAndAFileThatIsNoKeywordList)
{
    // No answer has been picked yet, so the open dialog comes back empty. Replace then leaves the
    // import dialog open and plays no sound.
    commands().ImportItemsImportInclusionsList_Action();
    QTest::mouseClick(button("ReplaceButton"), Qt::LeftButton); // dialog cancelled
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(sounds.played.isEmpty());

    // Each case pairs the button to press with a file that is not a keyword list.
    const struct
    {
        const char *button;
        QString refused;
    } cases[] = {{"ReplaceButton", QStringLiteral(VARNOLT_SOURCE_DIR "/resources/pictures/IconImage.png")},
                 {"Merge", test::dataFile(QStringLiteral("favorites/pull-list.rtf"))}};
    for (const auto &[button, refused] : cases) {
        SCOPED_TRACE(button);
        prompter.messages.clear();
        pick(refused);
        // The first case's refusal closes the dialog, so the second case reopens it before
        // clicking.
        if (!dialog())
            commands().ImportItemsImportInclusionsList_Action();
        QTest::mouseClick(this->button(button), Qt::LeftButton);
        ASSERT_EQ(prompter.messages.size(), 1);
        // Exactly one message, naming the refused file by its file name.
        EXPECT_TRUE(prompter.messages[0].contains(QFileInfo(refused).fileName()));
        EXPECT_EVENTUALLY(dialog() == nullptr) << "the question came back";
        EXPECT_EQ(prompter.messages.size(), 1);
        // The favorites file still holds the fixture's contents after either refusal.
        EXPECT_EQ(file(session.paths.favoritesFile()), QByteArray("x-men\nbatman\n"));
        EXPECT_TRUE(QFile::exists(refused));
        EXPECT_TRUE(sounds.played.isEmpty());
    }

    // A cancelled Replace of the exclusions reselects and closes all the same.
    commands().ImportItemsImportExclusionsList_Action();
    // An empty answer makes the open dialog count as cancelled.
    pick(QString());
    QTest::mouseClick(button("ReplaceButton"), Qt::LeftButton);
    EXPECT_EVENTUALLY(dialog() == nullptr);
    // Unlike the cancelled inclusions import above, this closes the dialog and plays SentSound,
    // while the exclusions file keeps its bytes.
    EXPECT_EQ(sounds.played, QList<Sound>({Sound::SentSound}));
    EXPECT_EQ(file(session.paths.exclusionsFile()), QByteArray("spider\n"));
}

// The cancelled Replace of the exclusions reads their file again; one that became unreadable
// since start-up is named, and left as it is.
TEST_F(ImportExportTest, ACancelledExclusionsImportNamesAnUnreadableFile)
{
    // Ten bytes that are not text; the length is passed explicitly because the literal contains
    // NUL bytes, which would otherwise end it early.
    const QByteArray notText("\x7f" "ELF\x02\x01\x01\0\0\0", 10);
    // Overwritten after the session has loaded, so the in-memory list still holds "spider".
    home.write(session.paths.exclusionsFile(), notText);
    commands().ImportItemsImportExclusionsList_Action();
    pick(QString());
    QTest::mouseClick(button("ReplaceButton"), Qt::LeftButton);
    ASSERT_EQ(prompter.messages.size(), 1);
    // The message names the list by its name in curly quotes, not by its path.
    EXPECT_TRUE(prompter.messages[0].contains(QStringLiteral("\u201CComic Exclusions\u201D")))
        << prompter.messages[0].toStdString();
    EXPECT_EVENTUALLY(dialog() == nullptr);
    // Neither the file nor the in-memory keywords are touched by the failed read.
    EXPECT_EQ(file(session.paths.exclusionsFile()), notText);
    EXPECT_EQ(session.ExclusionsList.keywords(), QStringList{QStringLiteral("spider")});
}

TEST_F(ImportExportTest, ExportThenImportIntoAnEmptyListGivesTheSameKeywords)
{
    // The surrounding spaces of " Variant " are kept. The export writes the keywords sorted, and
    // the leading space puts " Variant " first: " Variant ", sketch, spider.
    home.write(session.paths.exclusionsFile(), "spider\n Variant \nsketch\n");
    prompter.folderAnswer = home.root() + QStringLiteral("/Desktop");
    QDir().mkpath(prompter.folderAnswer);
    commands().ExportOptionsExportExclusionsList_Action();
    // The export writes a file named "Comic Exclusions" inside the chosen folder.
    const QString exported = prompter.folderAnswer + QStringLiteral("/Comic Exclusions");
    EXPECT_EQ(file(exported), QByteArray(" Variant \nsketch\nspider\n"));
    EXPECT_EQ(prompter.openPrompts, QStringList({"Exporting Exclusions List"}));
    EXPECT_EQ(prompter.promptTexts, QStringList({"Choose where to save your exported Exclusions list."}));
    EXPECT_TRUE(prompter.messages.isEmpty());

    // Empties the list so that the import must bring back all three keywords.
    ASSERT_TRUE(session.ExclusionsList.setKeywords({}));
    pick(exported);
    commands().ImportItemsImportExclusionsList_Action();
    QTest::mouseClick(button("ReplaceButton"), Qt::LeftButton);
    EXPECT_EQ(prompter.promptTexts.last(), QStringLiteral("Choose your exported \"Comic Exclusions\" file."));
    EXPECT_EQ(session.ExclusionsList.keywords(), QStringList({" Variant ", "sketch", "spider"}));
    // The list file after import is byte for byte the exported file.
    EXPECT_EQ(file(session.paths.exclusionsFile()), file(exported));

    // A failed export is reported.
    prompter.folderAnswer = home.root() + QStringLiteral("/gone");
    commands().ExportOptionsExportExclusionsList_Action();
    EXPECT_EQ(prompter.messages.size(), 1);
}

// The desktop's dialogs as the program shows them: the prompt stands in the dialog, over the
// files, and the title is the dialog's caption.
TEST(RealFileDialogs, ShowTheirPrompt)
{
    // Runs once with the open-file dialog and once with the folder dialog.
    for (const bool folder : {false, true}) {
        QtPrompter prompter;
        QString title;
        QString prompt;
        // The zero-delay timer fires only once the modal dialog's own event loop runs. It reads
        // the caption and the "Prompt" label, then rejects so the blocking call returns. A missing
        // label leaves prompt empty, and a hidden one reads "<hidden>" so the failure says why.
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("Prompt")))
                    prompt = label->isVisibleTo(dialog) ? label->text() : QStringLiteral("<hidden>");
                dialog->reject();
            }
        });
        const QString chosen = folder ? prompter.chooseFolder(QStringLiteral("Exporting Favorites List"),
                                                              QStringLiteral("Choose where to save your exported Favorites List."),
                                                              QDir::tempPath())
                                      : prompter.chooseOpenFile(QStringLiteral("Importing Inclusions List"),
                                                                QStringLiteral("Choose your exported \"Comic Favorites\" file."),
                                                                QDir::tempPath(), FileTypes::Any);
        // A rejected dialog yields an empty string.
        EXPECT_EQ(chosen, QString()) << "cancelled";
        EXPECT_EQ(title, folder ? QStringLiteral("Exporting Favorites List") : QStringLiteral("Importing Inclusions List"));
        EXPECT_EQ(prompt, folder ? QStringLiteral("Choose where to save your exported Favorites List.")
                                 : QStringLiteral("Choose your exported \"Comic Favorites\" file."));
    }
}

} // namespace
