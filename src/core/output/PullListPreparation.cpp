#include "core/output/PullListPreparation.h"

#include "core/mainwindow/PrintWindow.h"
#include "core/output/PullListBuilders.h"
#include "core/prefs/PrefsRecord.h"
#include "core/selection/SelectionState.h"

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

void runBuilder(const MainWindowState &main, PrintWindow &printWindow, PullListBuilder builder)
{
    switch (builder) {
    case PullListBuilder::GatherItems: gatherPlain(main, printWindow, ItemLayout::Title); return;
    case PullListBuilder::GatherItemsWithPrice:
        gatherPlain(main, printWindow, ItemLayout::WithPrice);
        return;
    case PullListBuilder::GatherItemsWithCode:
        gatherPlain(main, printWindow, ItemLayout::WithCode);
        return;
    case PullListBuilder::GatherItemsWithPriceAndCode:
        gatherPlain(main, printWindow, ItemLayout::WithPriceAndCode);
        return;
    case PullListBuilder::GatherItemsDivided:
        gatherDivided(main, printWindow, ItemLayout::Title);
        return;
    case PullListBuilder::GatherItemsDividedWithPrice:
        gatherDivided(main, printWindow, ItemLayout::WithPrice);
        return;
    case PullListBuilder::GatherItemsDividedWithCode:
        gatherDivided(main, printWindow, ItemLayout::WithCode);
        return;
    case PullListBuilder::GatherItemsDividedWithPriceAndCode:
        gatherDivided(main, printWindow, ItemLayout::WithPriceAndCode);
        return;
    }
}

QString summaryText(const SelectionState &selection)
{
    QString summary = QStringLiteral("\r\r") + selection.totalSelected();
    if (selection.totals().hasDetail())
        summary += QChar(u'\r') + selection.detailText();
    return summary;
}

QString headingLine(const QString &userName, const QString &date)
{
    return userName + QStringLiteral("'s Pull List For ") + date + QChar(u'.');
}

PullListPreparation preparePullList(const PullListSource &source, PullListCommand command)
{
    PullListPreparation prep;
    prep.summary = summaryText(source.selection);
    runBuilder(source.main, source.printWindow, chooseBuilder(source.prefs));

    RtfEditField &field = source.printWindow.OutputField;
    if (field.text().isEmpty()) {
        prep.nothingSelected = true;
        return prep;
    }
    prep.date = source.printWindow.FormattedDate;
    if (command == PullListCommand::Email)
        return prep;

    const bool withSummary = PrefsRecord::isTrue(source.prefs.IncludeSummaryCheckValue);
    const QString heading = headingLine(source.prefs.UserName, prep.date);
    QString document;
    document.reserve(heading.size() + 2 + field.text().size() + (withSummary ? prep.summary.size() : 0));
    document.append(heading).append(u"\r\r").append(field.text());
    if (withSummary)
        document += prep.summary;
    field.setText(document);
    return prep;
}

} // namespace varnolt
