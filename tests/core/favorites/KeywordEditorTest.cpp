/*
 * Tests KeywordEditor, which applies double-click, Add/Save, Clear and Delete actions to two
 * KeywordStore files, favorites and exclusions. A double-click with a selection starts edit mode
 * and turns the add caption to Save. addOrSave then replaces the selected keyword of whichever
 * list it is given, or appends when no keyword is selected. Each edit reports Stored, Refused or
 * Failed. The fixture writes both files under a temporary home and loads them before each test.
 * The tests check the stores' keyword lists, which come back sorted, and the file bytes, which
 * keep line order.
 */
#include "core/favorites/KeywordEditor.h"
#include "core/favorites/KeywordStore.h"

#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace varnolt;
using Result = KeywordEditor::Result;

namespace {

class KeywordEditorTest : public ::testing::Test
{
protected:
    // Members are built in declaration order: the home, then the paths made from it, then the
    // stores, then the editor that refers to both stores.
    test::TempHome home;
    QString favoritesPath = home.root() + QStringLiteral("/Comic Favorites");
    QString exclusionsPath = home.root() + QStringLiteral("/Comic Exclusions");
    KeywordStore favorites{favoritesPath};
    KeywordStore exclusions{exclusionsPath};
    KeywordEditor editor{favorites, exclusions};

    void SetUp() override
    {
        // Files are written before load(); an ASSERT failure here stops the test before any edit
        // runs.
        home.write(favoritesPath, "Zorro\nBatman\n");
        home.write(exclusionsPath, "Variant\n");
        ASSERT_TRUE(favorites.load());
        ASSERT_TRUE(exclusions.load());
    }
};

TEST_F(KeywordEditorTest, DoubleClickStartsEditModeOnlyWithASelection)
{
    EXPECT_EQ(editor.addButtonCaption(), QStringLiteral("Add"));
    // No selection returns no keyword and leaves edit mode off.
    EXPECT_EQ(editor.doubleClicked(std::nullopt), std::nullopt);
    EXPECT_FALSE(editor.isEditing());

    EXPECT_EQ(editor.doubleClicked(QStringLiteral("Batman")), QStringLiteral("Batman"));
    EXPECT_EQ(editor.addButtonCaption(), QStringLiteral("Save"));
    // Another double-click while editing takes the new keyword.
    EXPECT_EQ(editor.doubleClicked(QStringLiteral("Zorro")), QStringLiteral("Zorro"));
    EXPECT_TRUE(editor.isEditing());

    // Clear with an emptied field beeps and stays in edit mode; with text it ends edit mode.
    EXPECT_FALSE(editor.clear(QString()));
    EXPECT_TRUE(editor.isEditing());
    // Clearing with text ends edit mode and returns true; with an emptied field it returns false
    // and edit mode stays on.
    EXPECT_TRUE(editor.clear(QStringLiteral("Zorr")));
    EXPECT_EQ(editor.addButtonCaption(), QStringLiteral("Add"));
}

TEST_F(KeywordEditorTest, AddAppendsAndEmptyOrBlankFieldsAreRefused)
{
    EXPECT_EQ(editor.addOrSave(KeywordList::Inclusions, QStringLiteral("Archie"), std::nullopt).result,
              Result::Stored);
    // The file gets the new line appended at its end, while keywords() below is sorted.
    EXPECT_EQ(home.read(favoritesPath), QByteArray("Zorro\nBatman\nArchie\n"));
    // Not in edit mode, Add appends Sketch even though Variant is selected, so a selection alone
    // does not cause a replace.
    EXPECT_EQ(editor.addOrSave(KeywordList::Exclusions, QStringLiteral("Sketch"),
                               QStringLiteral("Variant")).result,
              Result::Stored);
    EXPECT_EQ(exclusions.keywords(), QStringList({"Sketch", "Variant"}));

    // An empty field and a blank field are both refused, and neither store changes.
    for (const QString &field : {QString(), QStringLiteral("   ")}) {
        EXPECT_EQ(editor.addOrSave(KeywordList::Inclusions, field, std::nullopt).result,
                  Result::Refused);
    }
    EXPECT_EQ(favorites.keywords(), QStringList({"Archie", "Batman", "Zorro"}));
    EXPECT_FALSE(editor.isEditing());
}

TEST_F(KeywordEditorTest, SaveReplacesTheSelectedKeywordOfTheShownTabsList)
{
    editor.doubleClicked(QStringLiteral("Batman"));
    EXPECT_EQ(editor.addOrSave(KeywordList::Inclusions, QStringLiteral("   "),
                               QStringLiteral("Batman")).result,
              Result::Refused);
    // The save of a blank field is refused and edit mode stays on, so the user can retype.
    EXPECT_TRUE(editor.isEditing()); // a refused save keeps edit mode

    EXPECT_EQ(editor.addOrSave(KeywordList::Inclusions, QStringLiteral("Batman Beyond"),
                               QStringLiteral("Batman")).result,
              Result::Stored);
    // Batman Beyond takes Batman's place on its line, and the order of the file is kept.
    EXPECT_EQ(home.read(favoritesPath), QByteArray("Zorro\nBatman Beyond\n"));
    EXPECT_FALSE(editor.isEditing());

    // Double-click on the inclusions tab, Save on the exclusions tab: the exclusion selected
    // then is replaced and the favorites are untouched.
    editor.doubleClicked(QStringLiteral("Zorro"));
    // Edit mode began on the inclusions list, but the list passed here decides which store
    // changes: Variant is replaced in the exclusions.
    EXPECT_EQ(editor.addOrSave(KeywordList::Exclusions, QStringLiteral("Zorro"),
                               QStringLiteral("Variant")).result,
              Result::Stored);
    EXPECT_EQ(exclusions.keywords(), QStringList({"Zorro"}));
    EXPECT_EQ(home.read(favoritesPath), QByteArray("Zorro\nBatman Beyond\n"));

    // Save with the selection gone stores the keyword as a new one.
    editor.doubleClicked(QStringLiteral("Zorro"));
    // With no selection the save appends, so Zorro is kept beside Zorro Rides, and edit mode ends.
    EXPECT_EQ(editor.addOrSave(KeywordList::Inclusions, QStringLiteral("Zorro Rides"),
                               std::nullopt).result,
              Result::Stored);
    EXPECT_EQ(favorites.keywords(), QStringList({"Batman Beyond", "Zorro", "Zorro Rides"}));
    EXPECT_FALSE(editor.isEditing());
}

TEST_F(KeywordEditorTest, DeleteRemovesTheSelectedKeywordAndLeavesEditModeAlone)
{
    editor.doubleClicked(QStringLiteral("Zorro"));
    // Deleting with no selection is refused.
    EXPECT_EQ(editor.remove(KeywordList::Inclusions, std::nullopt).result, Result::Refused);
    EXPECT_EQ(editor.remove(KeywordList::Exclusions, QStringLiteral("Variant")).result,
              Result::Stored);
    EXPECT_TRUE(exclusions.keywords().isEmpty());
    // Removing the only exclusion leaves an empty file, and edit mode stays on throughout.
    EXPECT_EQ(home.read(exclusionsPath), QByteArray());
    EXPECT_EQ(favorites.keywords(), QStringList({"Batman", "Zorro"}));
    EXPECT_TRUE(editor.isEditing());
}

TEST_F(KeywordEditorTest, AFailedWriteIsReportedAndKeepsEditMode)
{
    QFile::remove(favoritesPath);
    // A directory now stands at the favorites path, so every write to that store fails.
    QDir().mkpath(favoritesPath);
    editor.doubleClicked(QStringLiteral("Batman"));
    const KeywordEditor::Outcome saved =
        editor.addOrSave(KeywordList::Inclusions, QStringLiteral("Robin"), QStringLiteral("Batman"));
    EXPECT_EQ(saved.result, Result::Failed);
    // A failed save carries error text for the caller and keeps edit mode on.
    EXPECT_FALSE(saved.error.isEmpty());
    EXPECT_TRUE(editor.isEditing());
    EXPECT_EQ(editor.remove(KeywordList::Inclusions, QStringLiteral("Batman")).result,
              Result::Failed);
    // After both failed writes the store still lists the keywords it loaded.
    EXPECT_EQ(favorites.keywords(), QStringList({"Batman", "Zorro"}));
}

} // namespace
