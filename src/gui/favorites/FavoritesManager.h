#pragma once

#include "core/favorites/KeywordEditor.h"
#include "core/favorites/KeywordList.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace varnolt {

class CommandRegistry;
class Session;
class TextListModel;
class TypeSelectListBox;

// The favorites manager: the window in which the user keeps the two keyword lists, one tab
// each ("Inclusions" with FavList and EntryField, "Exclusions" with ExcList and EntryField2),
// with Delete, Clear and Add/Save below the tabs. The lists show the session's keyword
// stores as they are at every moment, so an import or a delete confirmation made while the
// window is open shows at once and no edit works on a stale copy. Every Add/Save runs the
// automatic selection over the shown week (DoFMClose), whatever the auto-select setting says.
//
// One window at most; its owner (FavoritesCommands) holds it. It deletes itself when closed;
// closing writes nothing, since every change was written when it was made.
class FavoritesManager : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultWidth = 380;
    static constexpr int DefaultHeight = 473;
    static constexpr int MinimumHeight = 400;

    // Asks before an inclusion keyword is deleted by key; confirmed() runs on OK.
    using DeleteConfirmation = std::function<void(std::function<void()> confirmed)>;

    // session must outlive the window. The window binds its Select All to menu's
    // EditSelectAll; it has no entry in the Window menu, which lists the main window alone.
    FavoritesManager(Session &session, CommandRegistry &menu, QWidget *parent = nullptr);

    void setDeleteConfirmation(DeleteConfirmation confirmation)
    {
        m_deleteConfirmation = std::move(confirmation);
    }

    // Puts keyword into the entry field of list (replacing its text, caret at the end); for
    // the exclusions the Exclusions tab shows, and for the inclusions when showTab is true.
    // The field takes the keyboard focus when its tab shows.
    void showKeyword(KeywordList list, const QString &keyword, bool showTab);

    // TabPanel1.Value: 0 "Inclusions", 1 "Exclusions".
    KeywordList shownList() const;
    void setShownList(KeywordList list);
    // The selected keyword of a list, if a row is selected.
    std::optional<QString> selectedKeyword(KeywordList list) const;

    // The delete confirmation's OK in favorites mode: removes the selected inclusion keyword
    // (FavList), or beeps when none is selected. A failed write is reported.
    void deleteConfirmedFavorite();

    // The window's handlers, under their described names.
    void FavList_DoubleClick();
    void ExcList_DoubleClick();
    void AddButton_Action();
    void ClearButton_Action();
    void DeleteButton_Action();
    bool EditSelectAll_Action();

    // The manager's own chain over the shown week, run after every Add/Save (DoFMClose): the
    // favorites pass, then the exclusion pass, then the recount, each handing over to the
    // next. Program ticks: the week's stored ticks are not touched.
    void SelectFMFavorites();
    void SelectFMExclusions();
    void CountFMSelectedTitles();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Page
    {
        TextListModel *model = nullptr;
        TypeSelectListBox *list = nullptr;
        QLineEdit *entry = nullptr;
        QList<QWidget *> controls; // shown with the page's tab
    };

    void createPage(KeywordList list, const QString &description, const QString &heading,
                    const QString &prompt);
    void layoutControls();
    void placeOver(const QWidget &window);
    void showPage(int tab);
    void refresh(KeywordList list);
    void doubleClicked(KeywordList list);
    void TabPanelCode(KeywordList list);
    void DoFMClose();
    void askToDeleteFavorite(bool beepWithoutSelection);
    void report(KeywordList list, const KeywordEditor::Outcome &outcome);
    Page &page(KeywordList list) { return m_pages[int(list)]; }
    const Page &page(KeywordList list) const { return m_pages[int(list)]; }

    Session &m_session;
    KeywordEditor m_editor;
    DeleteConfirmation m_deleteConfirmation;
    QTabWidget *m_tabs = nullptr;
    std::array<Page, 2> m_pages;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_addButton = nullptr;
};

} // namespace varnolt
