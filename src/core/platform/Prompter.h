#pragma once

#include <QString>
#include <QUrl>

class QObject;

namespace varnolt {

// Everything that would block on the user or reach outside the program from the core: file
// dialogs, the message alert and the URL opener. The windows install the real one; tests
// install a fake that answers at once. The default does nothing and answers "cancelled".
class Prompter
{
public:
    virtual ~Prompter() = default;

    // A save dialog proposing proposedPath; returns the chosen path, or empty when cancelled.
    virtual QString getSaveFileName(const QString &caption, const QString &proposedPath,
                                    const QString &filter)
    {
        return {};
    }
    // An open dialog starting in folder; returns the chosen path, or empty when cancelled.
    virtual QString getOpenFileName(const QString &caption, const QString &folder,
                                    const QString &filter)
    {
        return {};
    }
    // A choose-folder dialog; returns the chosen folder, or empty when cancelled.
    virtual QString getExistingDirectory(const QString &caption, const QString &folder)
    {
        return {};
    }
    // The open and choose-folder dialogs with a prompt: a line above the files that says what
    // to choose. By default the plain dialogs above (without the prompt).
    virtual QString chooseOpenFile(const QString &caption, const QString &prompt,
                                   const QString &folder, const QString &filter)
    {
        return getOpenFileName(caption, folder, filter);
    }
    virtual QString chooseFolder(const QString &caption, const QString &prompt, const QString &folder)
    {
        return getExistingDirectory(caption, folder);
    }
    // A message in the program's modal alert: heading, in bold, says what happened; message
    // says why, or what the user can do (empty: the heading alone). Each is shown as given.
    // window is the window that asks: the alert stands over it, and after OK that window is
    // in front and active again. Without one, the window in front asks.
    virtual void showMessage(const QString &heading, const QString &message,
                             QObject *window = nullptr)
    {
    }
    // Opens a web page or a mailto: link in the user's programs; false when that failed.
    virtual bool openUrl(const QUrl &url) { return false; }
};

// The file-type filters of the open and save dialogs.
namespace FileTypes {
inline const QString Text = QStringLiteral("Text (*.rtf *.txt *.text *.ascii)");
inline const QString Any = QStringLiteral("All files (*)");
inline const QString TextOrAny = Text + QStringLiteral(";;") + Any;
} // namespace FileTypes

} // namespace varnolt
