#pragma once

#include "core/platform/Prompter.h"

#include <QStringList>
#include <QList>
#include <QUrl>

namespace varnolt::test {

// Answers every dialog at once with the answer set beforehand and records what was asked.
class FakePrompter : public Prompter
{
public:
    QString saveAnswer;   // path returned by the save dialog; empty = cancel
    QString openAnswer;   // path returned by the open dialog; empty = cancel
    QString folderAnswer; // folder returned by the choose-folder dialog; empty = cancel
    bool openUrlResult = true;

    QStringList savePrompts;  // proposed paths
    QStringList openPrompts;  // captions
    QStringList promptTexts;  // the prompts of the open and choose-folder dialogs that have one
    struct Alert
    {
        QString heading;
        QString message;
        QObject *window = nullptr; // the window that asked, as given
    };
    QList<Alert> alerts;      // the messages shown, in order
    QStringList messages;     // the same, each heading and message on two lines
    QList<QUrl> openedUrls;

    QString getSaveFileName(const QString &, const QString &proposedPath, const QString &) override
    {
        savePrompts << proposedPath;
        return saveAnswer;
    }
    QString getOpenFileName(const QString &caption, const QString &, const QString &) override
    {
        openPrompts << caption;
        return openAnswer;
    }
    QString getExistingDirectory(const QString &caption, const QString &) override
    {
        openPrompts << caption;
        return folderAnswer;
    }
    QString chooseOpenFile(const QString &caption, const QString &prompt, const QString &folder,
                           const QString &filter) override
    {
        promptTexts << prompt;
        return getOpenFileName(caption, folder, filter);
    }
    QString chooseFolder(const QString &caption, const QString &prompt, const QString &folder) override
    {
        promptTexts << prompt;
        return getExistingDirectory(caption, folder);
    }
    void showMessage(const QString &heading, const QString &message, QObject *window = nullptr) override
    {
        alerts.append({heading, message, window});
        messages << heading + u'\n' + message;
    }
    bool openUrl(const QUrl &url) override
    {
        openedUrls << url;
        return openUrlResult;
    }
};

} // namespace varnolt::test
