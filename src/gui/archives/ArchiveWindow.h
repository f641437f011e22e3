#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTreeView;

namespace varnolt {

class ArchiveListModel;
class DeleteConfirm;
class Session;
struct ArchiveEntry;

// "Saved Archives": the archived weeks of "Archived Lists", one row per file by its release
// date (oldest first until the heading is clicked), the count line above, and Delete, Close
// and View (Return) below; Escape closes. Each row keeps its real file name, and only a file
// named like an archive is ever opened or deleted.
//
// View shows the selected week in the main window (Globals::LoadArchivedData) and closes the
// window; a week that cannot be read is reported and changes nothing. The Delete button
// deletes the selected archive at once; Delete (forward delete) and Ctrl+Backspace ask first
// through DeleteConfirm. Ctrl+W closes the window. Closed, the window is deleted.
class ArchiveWindow : public QDialog
{
    Q_OBJECT

public:
    // session gives the folder, the loader, the dialogs and the sounds; it must outlive the
    // window. The window stays in front of parent (the main window) without blocking it.
    explicit ArchiveWindow(Session &session, QWidget *parent = nullptr);

    // Globals.LoadArchiveList: lists the folder afresh (nothing selected afterwards) and sets
    // the count line; View and Delete are enabled only while there are rows.
    void LoadArchiveList();

    // The selected row's archive, or nullptr when no row is selected.
    const ArchiveEntry *selectedEntry() const;
    ArchiveListModel &archives() const { return *m_model; }
    // The confirmation sheet while it is open.
    DeleteConfirm *deleteConfirm() const;

    void ViewButton_Action();
    void DeleteButton_Action();
    void PushButton1_Action(); // Close

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's own keys; true when the key was one of them.
    bool handleKey(const QKeyEvent &event);
    void askToDelete();
    // By value: refilling the list frees the row's entry, and the message still names it.
    void deleteArchive(ArchiveEntry entry);

    Session &m_session;
    ArchiveListModel *m_model;
    QTreeView *m_list;
    QLabel *m_count;
    QPushButton *m_view;
    QPushButton *m_delete;
    QPushButton *m_close;
    QPointer<DeleteConfirm> m_confirm;
};

} // namespace varnolt
