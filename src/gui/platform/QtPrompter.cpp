/*
 * Asks the user things through Qt's standard dialogs, each parented to m_parent so that it opens
 * as a modal dialog of that window. The file getters return an empty string when the user cancels.
 * openUrl hands the link to the desktop's default handler and reports whether that handler
 * accepted it.
 */
#include "gui/platform/QtPrompter.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

namespace varnolt {

QString QtPrompter::getSaveFileName(const QString &caption, const QString &proposedPath,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(m_parent, caption, proposedPath, filter);
}

QString QtPrompter::getOpenFileName(const QString &caption, const QString &folder,
                                    const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, caption, folder, filter);
}

QString QtPrompter::getExistingDirectory(const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(m_parent, caption, folder);
}

void QtPrompter::showMessage(const QString &text)
{
    // Plain text: messages may quote file names or server replies.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Varnolt"), text, QMessageBox::Ok,
                    m_parent);
    box.setTextFormat(Qt::PlainText);
    // exec() blocks in a nested event loop until the user presses Ok.
    box.exec();
}

bool QtPrompter::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace varnolt
