/*
 * Turns the shared pull-list preparation into an e-mail's subject and body; the Email command
 * leaves the output field holding only the item part, so the summary is added here.
 */
#include "core/output/PullListEmail.h"

#include "core/mainwindow/PrintWindow.h"
#include "core/output/PullListPreparation.h"
#include "core/prefs/PrefsRecord.h"

namespace varnolt {

PullListEmail prepareEmail(const PullListSource &source)
{
    PullListEmail email;
    const PullListPreparation prep = preparePullList(source, PullListCommand::Email);
    if (prep.nothingSelected) {
        email.nothingSelected = true;
        return email;
    }
    // Ends in "..." where headingLine() ends in ".".
    email.subject = source.prefs.UserName + QStringLiteral("'s Pull List For ") + prep.date + QStringLiteral("...");
    email.body = source.printWindow.OutputField.text();
    if (PrefsRecord::isTrue(source.prefs.IncludeSummaryCheckValue))
        email.body += prep.summary;
    return email;
}

} // namespace varnolt
