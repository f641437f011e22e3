/*
 * A dialog that lists the files of the archived-lists folder and lets the user view or delete one.
 * LoadArchiveList fills the model and resets the selection, the count label and the buttons, and
 * every path that changes the folder calls it again. View loads the chosen archive through the
 * week loaders and closes the window on success. The Delete button removes the file at once, while
 * the delete keys first ask through a confirmation sheet. The dialog deletes itself when closed.
 */
#include "gui/archives/ArchiveWindow.h"

#include "core/app/Session.h"
#include "core/app/WeekLoaders.h"
#include "core/archives/ArchiveFolder.h"
#include "core/archives/ArchiveListModel.h"
#include "core/platform/IsolatedText.h"
#include "gui/widgets/DeleteConfirm.h"
#include "gui/widgets/SystemFont.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace varnolt {

ArchiveWindow::ArchiveWindow(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_model(new ArchiveListModel(this))
{
    setObjectName(QStringLiteral("ArchiveWindow"));
    // Closing deletes the dialog, so each FileOpen after a close builds it anew and reloads the
    // folder.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Saved Archives"));
    setMinimumSize(286, 300);
    resize(300, 300);

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("StatusCount"));
    m_count->setTextFormat(Qt::PlainText);
    m_count->setAlignment(Qt::AlignCenter);

    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("ArchiveList"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setFont(SystemFont::sized(m_list->font(), SystemFont::ListPoints));
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The rows come in sorted; a heading click reverses them.
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    // The list's key presses pass through eventFilter first, so the delete and close keys reach
    // handleKey.
    m_list->installEventFilter(this);

    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("DeleteButton"));
    // Only View is the default button, so Return triggers View whichever button last had focus.
    m_delete->setAutoDefault(false);
    connect(m_delete, &QPushButton::clicked, this, &ArchiveWindow::DeleteButton_Action);

    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("PushButton1"));
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &ArchiveWindow::PushButton1_Action);

    m_view = new QPushButton(QStringLiteral("View"), this);
    m_view->setObjectName(QStringLiteral("ViewButton"));
    m_view->setDefault(true);
    connect(m_view, &QPushButton::clicked, this, &ArchiveWindow::ViewButton_Action);

    for (QPushButton *button : {m_delete, m_close, m_view})
        button->setMinimumWidth(70);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 19, 20);
    layout->setSpacing(8);
    layout->addWidget(m_count);
    layout->addWidget(m_list, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    LoadArchiveList();
    m_list->setFocus();
}

void ArchiveWindow::LoadArchiveList()
{
    m_model->load(m_session.paths.archivedListsFolder());
    // The old selection and current index would point at rows of the previous load, so both are
    // cleared.
    m_list->clearSelection();
    m_list->setCurrentIndex({});
    m_count->setText(m_model->countText());
    // With an empty folder both buttons are disabled, and only the count label remains useful.
    const bool any = m_model->rowCount() > 0;
    m_view->setEnabled(any);
    m_delete->setEnabled(any);
}

const ArchiveEntry *ArchiveWindow::selectedEntry() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // No selection, or a row past the end of the model, counts as nothing selected.
    if (rows.isEmpty() || rows.first().row() >= m_model->rowCount())
        return nullptr;
    // The pointer goes into the model and stays good only until the next LoadArchiveList.
    return &m_model->entry(rows.first().row());
}

DeleteConfirm *ArchiveWindow::deleteConfirm() const
{
    return m_confirm;
}

void ArchiveWindow::ViewButton_Action()
{
    const ArchiveEntry *entry = selectedEntry();
    if (!entry) {
        m_session.beep();
        return;
    }
    const QString name = entry->fileName;
    QString error;
    // A badly named file is reported without calling the loader.
    if (!entry->isArchive()) {
        error = QStringLiteral("It is not named like an archived list (year-month-day.txt).");
    } else if (Globals::LoadArchivedData(m_session, entry->loaderName(), &error)) {
        close();
        return;
    }
    // Nothing on screen has changed; the window stays for another choice.
    m_session.prompter().showMessage(
        QStringLiteral("The archived list %1 could not be shown.").arg(quoted(name)), error, this);
}

void ArchiveWindow::DeleteButton_Action()
{
    const ArchiveEntry *entry = selectedEntry();
    if (!entry) {
        m_session.beep();
        return;
    }
    deleteArchive(*entry);
}

void ArchiveWindow::PushButton1_Action()
{
    close();
}

void ArchiveWindow::askToDelete()
{
    const ArchiveEntry *entry = selectedEntry();
    // Nothing selected, or a sheet already open, means no new sheet.
    if (!entry || m_confirm)
        return;
    // The sheet deletes the row that was selected when it was asked for.
    m_confirm = new DeleteConfirm(m_session.feedback(), this);
    m_confirm->setConfirmedAction(
        [this, chosen = *entry] { deleteArchive(chosen); });
    m_confirm->open();
}

void ArchiveWindow::deleteArchive(ArchiveEntry entry)
{
    QString error;
    const ArchiveFolder::Removal removal =
        ArchiveFolder::remove(m_session.paths.archivedListsFolder(), entry, &error);
    // The list is reloaded before any message, so it shows the folder as it now is whether or not
    // the file went; a successful removal shows nothing more.
    LoadArchiveList();
    if (removal == ArchiveFolder::Removal::NotAnArchive) {
        m_session.prompter().showMessage(
            QStringLiteral("%1 was not deleted.").arg(quoted(entry.fileName)),
            QStringLiteral("It is not an archived list (year-month-day.txt), so it was left where "
                           "it is."),
            this);
    } else if (removal == ArchiveFolder::Removal::Failed) {
        m_session.prompter().showMessage(
            QStringLiteral("The archived list %1 could not be deleted.").arg(quoted(entry.fileName)),
            error, this);
    }
}

bool ArchiveWindow::handleKey(const QKeyEvent &event)
{
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    if (ctrl && event.key() == Qt::Key_W) {
        close();
        return true;
    }
    // Ctrl+Backspace beeps when nothing is selected, while plain Delete stays silent; both keys
    // are consumed either way.
    if (ctrl && event.key() == Qt::Key_Backspace) {
        if (selectedEntry())
            askToDelete();
        else
            m_session.beep();
        return true;
    }
    // Delete is matched whatever modifiers are held.
    if (event.key() == Qt::Key_Delete) {
        if (selectedEntry())
            askToDelete();
        return true;
    }
    return false;
}

void ArchiveWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys that handleKey does not take, such as Escape and Return, keep the dialog's usual
    // behavior.
    if (!handleKey(*event))
        QDialog::keyPressEvent(event);
}

bool ArchiveWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The list would take the delete keys for its own search; they are the window's.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && handleKey(*static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace varnolt
