#include "core/output/PullListEmail.h"

#include "core/app/Session.h"
#include "core/output/PullListPreparation.h"

namespace varnolt {

PullListEmail prepareEmail(Session &session)
{
    PullListEmail email;
    const PullListPreparation prep = preparePullList(session, PullListCommand::Email);
    if (prep.nothingSelected) {
        email.nothingSelected = true;
        return email;
    }
    email.subject = session.prefs.UserName + QStringLiteral("'s Pull List For ") + prep.date + QStringLiteral("...");
    email.body = session.printWindow.OutputField.text();
    if (PrefsRecord::isTrue(session.prefs.IncludeSummaryCheckValue))
        email.body += prep.summary;
    return email;
}

} // namespace varnolt
