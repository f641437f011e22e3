#include "core/output/PullListPreparation.h"

#include "core/app/Session.h"
#include "core/output/PullListBuilders.h"

namespace varnolt {

NothingSelectedTexts nothingSelectedTexts(PullListCommand command)
{
    const QString verb = command == PullListCommand::Save    ? QStringLiteral("save")
                         : command == PullListCommand::Print ? QStringLiteral("print")
                                                             : QStringLiteral("email");
    return {QStringLiteral("Sorry, but there's nothing for me to %1!").arg(verb),
            QStringLiteral("Would that I could - but you haven't selected anything for me to "
                           "%1. Check the items you're interested in and try again.")
                .arg(verb)};
}

PullListBuilder chooseBuilder(const PrefsRecord &prefs)
{
    const bool divided = PrefsRecord::isTrue(prefs.DivideByPubCheckValue);
    const bool price = PrefsRecord::isTrue(prefs.IncludePriceCheckValue);
    const bool code = PrefsRecord::isTrue(prefs.IncludeCodeCheckValue);
    if (divided) {
        if (price)
            return code ? PullListBuilder::GatherItemsDividedWithPriceAndCode
                        : PullListBuilder::GatherItemsDividedWithPrice;
        return code ? PullListBuilder::GatherItemsDividedWithCode
                    : PullListBuilder::GatherItemsDivided;
    }
    if (price)
        return code ? PullListBuilder::GatherItemsWithPriceAndCode
                    : PullListBuilder::GatherItemsWithPrice;
    return code ? PullListBuilder::GatherItemsWithCode : PullListBuilder::GatherItems;
}

void runBuilder(Session &session, PullListBuilder builder)
{
    switch (builder) {
    case PullListBuilder::GatherItems: Globals::GatherItems(session); return;
    case PullListBuilder::GatherItemsWithPrice: Globals::GatherItemsWithPrice(session); return;
    case PullListBuilder::GatherItemsWithCode: Globals::GatherItemsWithCode(session); return;
    case PullListBuilder::GatherItemsWithPriceAndCode:
        Globals::GatherItemsWithPriceAndCode(session);
        return;
    case PullListBuilder::GatherItemsDivided: Globals::GatherItemsDivided(session); return;
    case PullListBuilder::GatherItemsDividedWithPrice:
        Globals::GatherItemsDividedWithPrice(session);
        return;
    case PullListBuilder::GatherItemsDividedWithCode:
        Globals::GatherItemsDividedWithCode(session);
        return;
    case PullListBuilder::GatherItemsDividedWithPriceAndCode:
        Globals::GatherItemsDividedWithPriceAndCode(session);
        return;
    }
}

QString summaryText(const MainWindowState &main)
{
    QString summary = QStringLiteral("\r\r") + main.totalSelected();
    if (main.detailText() != NoDiscountNoTaxDetail)
        summary += QChar(u'\r') + main.detailText();
    return summary;
}

QString headingLine(const QString &userName, const QString &date)
{
    return userName + QStringLiteral("'s Pull List For ") + date + QChar(u'.');
}

PullListPreparation preparePullList(Session &session, PullListCommand command)
{
    PullListPreparation prep;
    prep.summary = summaryText(session.main);
    runBuilder(session, chooseBuilder(session.prefs));

    RtfEditField &field = session.printWindow.OutputField;
    if (field.text().isEmpty()) {
        prep.nothingSelected = true;
        return prep;
    }
    prep.date = session.printWindow.FormattedDate;
    if (command == PullListCommand::Email)
        return prep;

    QString document = headingLine(session.prefs.UserName, prep.date) + QStringLiteral("\r\r") + field.text();
    if (PrefsRecord::isTrue(session.prefs.IncludeSummaryCheckValue))
        document += prep.summary;
    field.setText(document);
    return prep;
}

} // namespace varnolt
