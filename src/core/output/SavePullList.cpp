/*
 * Runs the Save preparation, proposes a file name derived from the list's date, asks the user
 * where to save, and exports the output field through an RTF writer, mapping each way out to a
 * SaveOutcome.
 */
#include "core/output/SavePullList.h"

#include "core/mainwindow/PrintWindow.h"
#include "core/output/PullListPreparation.h"
#include "core/output/rtf/RtfWriter.h"
#include "core/platform/Feedback.h"
#include "core/platform/Prompter.h"

#include <QDir>
#include <QStandardPaths>

namespace varnolt {

QString proposedPullListName(const QString &date)
{
    QString safeDate = date;
    // For example "1/2" becomes "1-2"; NUL characters are dropped as well.
    safeDate.replace(u'/', u'-');
    safeDate.remove(QChar(u'\0'));
    return QStringLiteral("Pull List For ") + safeDate + QStringLiteral(".rtf");
}

SaveOutcome savePullList(const PullListSource &source, Prompter &prompter,
                         const Feedback &feedback)
{
    const PullListPreparation prep = preparePullList(source, PullListCommand::Save);
    if (prep.nothingSelected)
        return SaveOutcome::NothingSelected;

    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when no documents folder is known or it does not exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = prompter.getSaveFileName(
        QStringLiteral("Save Pull List"), QDir(folder).filePath(proposedPullListName(prep.date)),
        FileTypes::Text);
    if (path.isEmpty())
        return SaveOutcome::Cancelled;

    RtfWriter writer;
    writer.setExportFolderItem(path);
    source.printWindow.OutputField.exportTo(writer);
    // A non-empty error string is the only failure signal read from the writer; the sound plays
    // only once past it.
    if (!writer.errorString().isEmpty()) {
        prompter.showMessage(QStringLiteral("Your pull list could not be saved."), writer.errorString());
        return SaveOutcome::Failed;
    }
    feedback.play(Sound::Saved);
    return SaveOutcome::Saved;
}

} // namespace varnolt
