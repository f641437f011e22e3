/*
 * Provides a GUI test fixture for the Favorites Manager. It writes this week's list, the favorites
 * file "x-men\nbatman\n" and the exclusions file "spider\n" into the temporary home, opens the
 * program, turns sounds on and waits for the main window. Manager helpers find controls by object
 * name: tab 0 means inclusions (EntryField, FavList) and any other tab means exclusions
 * (EntryField2, ExcList). Every helper looks up the open manager again on each call, so after the
 * window closes they return null and record a failure. The main-window helpers read ticks and
 * labels and select releases in the numbered list boxes.
 */
#pragma once

#include "gui/app/App.h"
#include "gui/favorites/FavoritesCommands.h"
#include "gui/favorites/FavoritesManager.h"
#include "gui/widgets/TypeSelectListBox.h"

#include "support/Wait.h"
#include "support/gui/OpenWindow.h"
#include "support/gui/ProgramFixture.h"
#include "support/gui/ViewInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace varnolt::test {

// The program over a home with this week's list and both keyword files, sounds on; this week
// is loaded with its favorites ticked.
class FavoritesFixture : public ProgramFixture
{
protected:
    void SetUp() override
    {
        const AppPaths &paths = session.paths;
        home.write(paths.shippingFile(), readDataFile(QStringLiteral("mainwindow/this-week.txt")));
        home.write(paths.favoritesFile(), "x-men\nbatman\n");
        home.write(paths.exclusionsFile(), "spider\n");
        program->app().Open();
        session.prefs.UseSoundsCheckValue = QStringLiteral("true");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(), VARNOLT_WAIT_TIMEOUT_MS));
    }

    FavoritesCommands &commands() const { return program->favorites(); }
    // Looks up the open window on every call, so it yields null once the manager has been closed
    // and destroyed.
    FavoritesManager *manager() const { return openWindow<FavoritesManager>(); }
    FavoritesManager &openManager()
    {
        // Opens the manager through the same command the menu uses, then waits until it is shown
        // and active, so keys the tests send afterwards reach it.
        commands().ComicFavoritesManagementOpenFavoritesManager_Action();
        FavoritesManager *m = manager();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from functions
        // that return void.
        EXPECT_NE(m, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m, VARNOLT_WAIT_TIMEOUT_MS));
        m->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m, VARNOLT_WAIT_TIMEOUT_MS));
        return *m;
    }

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        // With no manager open, this gives null and records a failure that names the control.
        T *found = manager() ? manager()->findChild<T *>(QString::fromUtf8(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit *entry(int tab) const
    {
        return control<QLineEdit>(tab == 0 ? "EntryField" : "EntryField2");
    }
    TypeSelectListBox *keywordList(int tab) const
    {
        return control<TypeSelectListBox>(tab == 0 ? "FavList" : "ExcList");
    }
    QStringList rows(int tab) const
    {
        QStringList out;
        const QAbstractItemModel *m = keywordList(tab)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    void selectRow(int tab, const QString &keyword)
    {
        TypeSelectListBox *list = keywordList(tab);
        // indexOf gives -1 for a keyword that is not listed, and the ASSERT below stops the caller
        // there.
        const int row = int(rows(tab).indexOf(keyword));
        ASSERT_GE(row, 0) << keyword.toStdString();
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    void doubleClickRow(int tab, const QString &keyword)
    {
        selectRow(tab, keyword);
        TypeSelectListBox *list = keywordList(tab);
        // Clicks once, then double-clicks at the centre of the selected row's rectangle, so the
        // row under the pointer is the keyword chosen by name.
        const QPoint at = list->visualRect(list->currentIndex()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    void click(const char *button) const
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void showTab(int tab) const { control<QTabWidget>("TabPanel1")->setCurrentIndex(tab); }
    void type(int tab, const QString &text) const
    {
        // Clearing first makes the typed text replace what is in the field instead of being
        // appended to it.
        entry(tab)->clear();
        QTest::keyClicks(entry(tab), text);
    }

    // Ticked titles of list-box n as shown.
    QStringList ticked(int n) const { return tickedTitles(*window().listBox(n)); }
    QString mainText(const char *label) const
    {
        return window().findChild<QLabel *>(QString::fromUtf8(label))->text();
    }
    // Selects a release of the main window's list-box n (and shows its tab).
    void selectRelease(int n, const QString &title)
    {
        // Switches to the tab that holds list-box n before searching it, so the selection is made
        // in a list the user can see.
        window().setTab(PublisherTable::tabForListBox(n));
        TypeSelectListBox *list = window().listBox(n);
        const QAbstractItemModel *m = list->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, 0).data().toString() == title) {
                list->setCurrentIndex(m->index(r, 0));
                return;
            }
        }
        // FAIL returns from this void helper when no row carries the title.
        FAIL() << title.toStdString();
    }
    QByteArray file(const QString &path) const { return home.read(path); }
};

} // namespace varnolt::test
