#include "core/output/SavePullList.h"

#include "core/app/Session.h"
#include "core/output/PullListPreparation.h"
#include "core/output/rtf/RtfWriter.h"

#include <QDir>
#include <QStandardPaths>

namespace varnolt {

QString proposedPullListName(const QString &date)
{
    QString safeDate = date;
    safeDate.replace(u'/', u'-');
    safeDate.remove(QChar(u'\0'));
    return QStringLiteral("Pull List For ") + safeDate + QStringLiteral(".rtf");
}

SaveOutcome savePullList(Session &session)
{
    const PullListPreparation prep = preparePullList(session, PullListCommand::Save);
    if (prep.nothingSelected)
        return SaveOutcome::NothingSelected;

    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = session.prompter().getSaveFileName(
        QStringLiteral("Save Pull List"), QDir(folder).filePath(proposedPullListName(prep.date)),
        FileTypes::Text);
    if (path.isEmpty())
        return SaveOutcome::Cancelled;

    RtfWriter writer;
    writer.setExportFolderItem(path);
    session.printWindow.OutputField.exportTo(writer);
    if (!writer.errorString().isEmpty()) {
        session.prompter().showMessage(writer.errorString());
        return SaveOutcome::Failed;
    }
    session.playSound(Sound::Saved);
    return SaveOutcome::Saved;
}

} // namespace varnolt
