#include "support/QtPrinters.h"
#include "support/Wait.h"
#include "support/gui/KeyInput.h"
#include "support/gui/ProgramFixture.h"

#include "core/releases/ReleaseRow.h"
#include "gui/archives/ArchiveCommands.h"
#include "gui/archives/FindWindow.h"
#include "gui/favorites/FavoritesCommands.h"
#include "gui/favorites/FavoritesManager.h"
#include "gui/mail/EmailWindow.h"
#include "gui/mail/MailCommands.h"
#include "gui/prefs/PrefsCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace varnolt;
using namespace varnolt::test;

namespace {

// What a text field shows: its text, the caret and the selected text, whatever kind of
// field it is.
struct FieldState
{
    QString text;
    int caret = 0;
    QString selected;
    bool operator==(const FieldState &) const = default;
};

std::ostream &operator<<(std::ostream &os, const FieldState &s)
{
    return os << '"' << s.text.toStdString() << "\" caret " << s.caret << " selected \""
              << s.selected.toStdString() << '"';
}

FieldState stateOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return {line->text(), line->cursorPosition(), line->selectedText()};
    const auto *text = qobject_cast<const QPlainTextEdit *>(field);
    if (!text)
        return {};
    return {text->toPlainText(), text->textCursor().position(), text->textCursor().selectedText()};
}

// Puts text into the field and selects length characters from start (the caret at the end of
// the selection).
void setField(QWidget *field, const QString &text, int start = 0, int length = 0)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setText(text);
        line->setSelection(start, length);
        if (length == 0)
            line->setCursorPosition(start);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        plain->setPlainText(text);
        QTextCursor cursor = plain->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

// A text field of one of the program's windows, and the fields that Select All selects with
// the caret in it (the window's Select All command, or the field's own text where the window
// has none).
struct TextField
{
    const char *window;
    const char *name;
    QStringList selectAll;
    bool hidesText = false; // a password field: Cut and Copy give nothing away
};

class TextFieldShortcuts : public ProgramFixture
{
protected:
    void SetUp() override
    {
        session.paths.createFolders();
        session.main.listBox(2).setRows({ReleaseRow::make(QStringLiteral("Batman #637"),
                                                          QStringLiteral("C1"),
                                                          QStringLiteral("2.99"))});
        session.main.listBox(2).setTicks({true}); // something to e-mail
        // The account fields are open to typing only with authentication on.
        session.prefs.UseAuthenticationCheckValue = QStringLiteral("true");
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(), VARNOLT_WAIT_TIMEOUT_MS));
    }

    // Opens the field's window as its command does and returns the field, shown.
    QWidget *open(const TextField &f)
    {
        const auto is = [](const char *a, const char *b) { return qstrcmp(a, b) == 0; };
        QWidget *w = nullptr;
        if (is(f.window, "FavoritesManager")) {
            FavoritesManager &manager = program->favorites().favoritesManager();
            manager.setShownList(is(f.name, "EntryField2") ? KeywordList::Exclusions
                                                           : KeywordList::Inclusions);
            w = &manager;
        } else if (is(f.window, "EmailWindow")) {
            item("ToolsEmailSelections")->trigger();
            w = program->mail().window();
        } else if (is(f.window, "FindWindow")) {
            item("ToolsFind")->trigger();
            w = program->archives().findWindow();
        } else if (is(f.window, "PreferencesWindow")) {
            const bool general = is(f.name, "TaxRateField") || is(f.name, "DiscountField");
            w = program->prefs().openOnPane(general ? PreferencesWindow::General
                                                    : PreferencesWindow::Email);
        }
        EXPECT_NE(w, nullptr) << f.window;
        if (!w)
            return nullptr;
        auto *field = w->findChild<QWidget *>(QLatin1StringView(f.name));
        EXPECT_NE(field, nullptr) << f.name;
        if (field) {
            EXPECT_EVENTUALLY(field->isVisible()) << f.name;
        }
        return field;
    }

    static const QList<TextField> &fields()
    {
        static const QList<TextField> all = {
            {"FavoritesManager", "EntryField", {"EntryField", "EntryField2"}},
            {"FavoritesManager", "EntryField2", {"EntryField", "EntryField2"}},
            {"EmailWindow", "MailTo", {"MailTo", "Subject", "Body"}},
            {"EmailWindow", "Subject", {"MailTo", "Subject", "Body"}},
            {"EmailWindow", "Body", {"MailTo", "Subject", "Body"}},
            {"FindWindow", "EditField1", {"EditField1"}},
            {"PreferencesWindow", "TaxRateField", {"TaxRateField"}},
            {"PreferencesWindow", "DiscountField", {"DiscountField"}},
            {"PreferencesWindow", "EmailNameField", {"EmailNameField"}},
            {"PreferencesWindow", "EmailAddressField", {"EmailAddressField"}},
            {"PreferencesWindow", "SMTPServerField", {"SMTPServerField"}},
            {"PreferencesWindow", "aUsernameField", {"aUsernameField"}},
            {"PreferencesWindow", "aPasswordField", {"aPasswordField"}, true},
        };
        return all;
    }
};

// With the caret in any text field, a key the menus have runs the menu's command (here with
// no release selected: Ctrl+E and Ctrl+D beep, Ctrl+2 shows "DC Comics") and leaves the field
// as it was; on X11 a line edit would otherwise take Ctrl+E to the end of the line and
// Ctrl+D to delete. Ctrl+A is the window's Select All where the window has one.
TEST_F(TextFieldShortcuts, TheMenusKeysComeBeforeTheFieldsOwnEditing)
{
    const struct
    {
        Qt::Key key;
        const char *item;
    } menuKeys[] = {
        {Qt::Key_E, "ComicFavoritesManagementExcludeTitlefromFavorites"},
        {Qt::Key_D, "ComicFavoritesManagementAddTitleToFavorites"},
        {Qt::Key_2, "ViewDCComics"},
    };
    for (const TextField &f : fields()) {
        SCOPED_TRACE(std::string(f.window) + " " + f.name);
        QWidget *field = open(f);
        ASSERT_NE(field, nullptr);
        focusOn(field);
        for (const auto &k : menuKeys) {
            SCOPED_TRACE(k.item);
            window().setTab(0);
            setField(field, QStringLiteral("abc def"), 0);
            const FieldState before = stateOf(field);
            QSignalSpy ran(item(k.item), &QAction::triggered);
            pressKey(k.key, Qt::ControlModifier);
            EXPECT_EQ(ran.count(), 1);
            EXPECT_EQ(stateOf(field), before);
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
        EXPECT_EQ(window().tab(), 1);

        // Select All: every field of the window's command, or the field's own text.
        QWidget *w = field->window();
        for (QLineEdit *other : w->findChildren<QLineEdit *>())
            other->deselect();
        for (const QString &name : f.selectAll)
            setField(w->findChild<QWidget *>(name), name + QStringLiteral(" text"), 0);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        for (const QString &name : f.selectAll) {
            const FieldState s = stateOf(w->findChild<QWidget *>(name));
            EXPECT_EQ(s.selected, s.text) << "Select All left " << name.toStdString();
        }
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
}

// The Edit menu's Cut, Copy, Paste and Undo still edit the field with the caret, by their
// keys. A password field gives nothing away to Cut and Copy, and its Undo clears it, as the
// toolkit's password fields do.
TEST_F(TextFieldShortcuts, CutCopyPasteAndUndoEditTheFieldWithTheCaret)
{
    QClipboard *clipboard = QApplication::clipboard();
    for (const TextField &f : fields()) {
        SCOPED_TRACE(std::string(f.window) + " " + f.name);
        QWidget *field = open(f);
        ASSERT_NE(field, nullptr);
        focusOn(field);
        clipboard->setText(QStringLiteral("before"));
        setField(field, QStringLiteral("abc def"), 4, 3);

        pressKey(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text(), f.hidesText ? QStringLiteral("before") : QStringLiteral("def"));
        pressKey(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(stateOf(field).text, QStringLiteral("abc "));
        EXPECT_EQ(clipboard->text(), f.hidesText ? QStringLiteral("before") : QStringLiteral("def"));
        clipboard->setText(QStringLiteral("xyz"));
        pressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(stateOf(field).text, QStringLiteral("abc xyz"));
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(stateOf(field).text, f.hidesText ? QString() : QStringLiteral("abc "));
    }
}

} // namespace
