/*
 * Turns a PrefsReadResult into the text of the unreadable-file alert. Only UnreadableFile gives
 * any text, and the kept copy is named by its file name alone, not its full path.
 */
#include "core/prefs/PrefsReadResult.h"

#include "core/platform/IsolatedText.h"

#include <QFileInfo>

namespace varnolt {

QString PrefsReadResult::heading() const
{
    if (source != Source::UnreadableFile)
        return {};
    return QStringLiteral("Your preferences file could not be read.");
}

QString PrefsReadResult::message() const
{
    if (source != Source::UnreadableFile)
        return {};
    QString text = QStringLiteral("Varnolt is using its default settings.");
    if (!keptCopy.isEmpty())
        text += QStringLiteral(" A copy of the old file was kept as %1.")
                    .arg(quoted(QFileInfo(keptCopy).fileName()));
    return text;
}

} // namespace varnolt
