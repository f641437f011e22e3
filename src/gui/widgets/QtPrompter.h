#pragma once

#include "core/platform/Prompter.h"

class QWidget;

namespace varnolt {

// The desktop's own dialogs: QFileDialog for open, save and choose-folder (Qt's own dialog
// where a prompt must show), QDesktopServices for web pages and mailto: links; where it asks
// or tells, the program's alerts: its messages are a MessageAlert, and the save dialog's
// question before it replaces a file is a ReplaceAlert (Cancel goes back to the save dialog).
// The file dialogs are modal to the parent window given (the main window), or
// application-modal without one; a message stands over the window that asks. All wait for
// their answer.
class QtPrompter : public Prompter
{
public:
    explicit QtPrompter(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParentWindow(QWidget *parent) { m_parent = parent; }
    QWidget *parentWindow() const { return m_parent; }

    QString getSaveFileName(const QString &caption, const QString &proposedPath,
                            const QString &filter) override;
    QString getOpenFileName(const QString &caption, const QString &folder,
                            const QString &filter) override;
    QString getExistingDirectory(const QString &caption, const QString &folder) override;
    // Qt's own file dialog, which has room for the prompt (a label "Prompt" above the files).
    QString chooseOpenFile(const QString &caption, const QString &prompt, const QString &folder,
                           const QString &filter) override;
    QString chooseFolder(const QString &caption, const QString &prompt, const QString &folder) override;
    // Over the window given, or the active one, or the parent window; that window is brought
    // back to the front and activated after OK.
    void showMessage(const QString &heading, const QString &message,
                     QObject *window = nullptr) override;
    bool openUrl(const QUrl &url) override;

private:
    QWidget *m_parent;
};

} // namespace varnolt
