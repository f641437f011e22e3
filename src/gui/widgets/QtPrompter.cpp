#include "gui/widgets/QtPrompter.h"

#include "gui/widgets/MessageAlert.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

#include <tuple>

namespace varnolt {

namespace {

// Qt's own dialog: the desktop's has no place for a line of text above the files.
QString askWithPrompt(QWidget *parent, const QString &caption, const QString &prompt,
                      const QString &folder, const QString &filter, QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);

    auto *label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("Prompt"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        // A new first row for the prompt: every part of the dialog moves down one row.
        QList<std::tuple<QLayoutItem *, int, int, int, int>> items;
        for (int i = grid->count() - 1; i >= 0; --i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            items.append({grid->takeAt(i), row, column, rows, columns});
        }
        for (const auto &[item, row, column, rows, columns] : items)
            grid->addItem(item, row + 1, column, rows, columns);
        grid->addWidget(label, 0, 0, 1, qMax(grid->columnCount(), 1));
    }

    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

QString QtPrompter::getOpenFileName(const QString &caption, const QString &folder,
                                    const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, folder, filter);
}

QString QtPrompter::getExistingDirectory(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, folder);
}

QString QtPrompter::chooseOpenFile(const QString &caption, const QString &prompt,
                                  const QString &folder, const QString &filter)
{
    return askWithPrompt(m_parent, caption, prompt, folder, filter, QFileDialog::ExistingFile);
}

QString QtPrompter::chooseFolder(const QString &caption, const QString &prompt, const QString &folder)
{
    return askWithPrompt(m_parent, caption, prompt, folder, {}, QFileDialog::Directory);
}

bool QtPrompter::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

QString QtPrompter::getSaveFileName(const QString &caption, const QString &proposedPath,
                                       const QString &filter)
{
    // The file dialog's own question would be a plain message box: ask in the program's alert.
    QString start = proposedPath;
    for (;;) {
        const QString path = QFileDialog::getSaveFileName(m_parent, caption, start, filter,
                                                          nullptr, QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty() || !QFileInfo::exists(path))
            return path;
        ReplaceAlert question(path, m_parent);
        question.setAttribute(Qt::WA_DeleteOnClose, false);
        if (question.exec() == QDialog::Accepted)
            return path;
        start = path;
    }
}

void QtPrompter::showMessage(const QString &heading, const QString &message, QObject *window)
{
    QPointer<QWidget> owner;
    if (auto *widget = qobject_cast<QWidget *>(window))
        owner = widget->window();
    else if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        owner = active;
    else
        owner = m_parent;
    // On the heap: the window it stands over may be closed while it waits, and takes it along.
    QPointer<MessageAlert> alert = new MessageAlert(heading, message, owner);
    alert->setAttribute(Qt::WA_DeleteOnClose, false);
    alert->exec();
    delete alert.data();
    // The window manager would give the focus back to whatever it likes.
    if (owner && owner->isVisible()) {
        owner->raise();
        owner->activateWindow();
    }
}

} // namespace varnolt
