#include "core/updates/StatusNotes.h"

#include "core/platform/TextFile.h"

namespace varnolt::StatusNotes {

QString text(const QByteArray &body)
{
    QString notes = TextFile::decode(body);
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    notes.replace(u'\r', u'\n');
    // The replacement holds no asterisk, so one pass removes every pair: "***" leaves "*".
    notes.replace(QStringLiteral("**"), QStringLiteral("\n\n"));
    return notes;
}

} // namespace varnolt::StatusNotes
