/*
 * Writes a copy of one keyword list to a file. run asks the prompter for a folder, names the
 * target after the list's texts and calls exportTo. exportTo reloads the store first, so the copy
 * matches the list's file.
 */
#include "core/favorites/KeywordExport.h"

#include "core/favorites/KeywordFile.h"
#include "core/favorites/KeywordStore.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/Prompter.h"

#include <QDir>
#include <QFileInfo>

namespace varnolt::KeywordExport {

bool exportTo(KeywordStore &store, const QString &target, QString *error)
{
    if (!store.load(error))
        return false;
    // Exporting onto the list's own file goes through the store, which then holds what the
    // file holds.
    const QFileInfo own(store.path());
    const QFileInfo chosen(target);
    // Canonical paths resolve links but only exist for existing files; when either file is
    // missing, the absolute paths are compared instead.
    const bool same = own.exists() && chosen.exists()
                          ? own.canonicalFilePath() == chosen.canonicalFilePath()
                          : own.absoluteFilePath() == chosen.absoluteFilePath();
    if (same)
        return store.setKeywords(store.keywords(), error);
    // target is in the folder the user picked.
    return AtomicFile::writeBytes(target, KeywordFile::serialize(store.keywords()), error, {},
                                  AtomicFile::Links::FollowChosen);
}

bool run(KeywordStore &store, KeywordList list, Prompter &prompter, const QString &desktopFolder)
{
    const KeywordListTexts &texts = textsFor(list);
    const QString folder = prompter.chooseFolder(texts.exportTitle, texts.exportPrompt, desktopFolder);
    if (folder.isEmpty())
        return false;
    const QString target = QDir(folder).filePath(texts.fileName);
    QString error;
    // The message from the load or the write is shown under the list's export-failed title.
    if (!exportTo(store, target, &error)) {
        prompter.showMessage(texts.exportFailed, error);
        return false;
    }
    return true;
}

} // namespace varnolt::KeywordExport
