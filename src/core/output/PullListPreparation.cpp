/*
 * Holds the steps that the Save, Print and Email pull-list commands share. preparePullList()
 * computes the summary first, picks one of eight builders from three settings with
 * chooseBuilder(), and runs it through runBuilder(), which writes into the print window's output
 * field with an optional heading before the items and summary after them. Whether the field is
 * empty afterwards is what marks nothing selected. nothingSelectedTexts() supplies the alert
 * wording for whichever command stopped.
 */
#include "core/output/PullListPreparation.h"

#include "core/mainwindow/PrintWindow.h"
#include "core/output/PullListBuilders.h"
#include "core/prefs/PrefsRecord.h"
#include "core/selection/SelectionState.h"

namespace varnolt {

NothingSelectedTexts nothingSelectedTexts(PullListCommand command)
{
    // Any command other than Save or Print gets "email".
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
    // Each of the three flags halves the choice: divide on, price off and code on gives
    // GatherItemsDividedWithCode.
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

void runBuilder(const MainWindowState &main, PrintWindow &printWindow, PullListBuilder builder,
                const ItemPartFrame &frame)
{
    // Every enumerator has a case that returns; the divided builders all go to gatherDivided and
    // the rest to gatherPlain, differing only in layout.
    switch (builder) {
    case PullListBuilder::GatherItems:
        gatherPlain(main, printWindow, ItemLayout::Title, frame);
        return;
    case PullListBuilder::GatherItemsWithPrice:
        gatherPlain(main, printWindow, ItemLayout::WithPrice, frame);
        return;
    case PullListBuilder::GatherItemsWithCode:
        gatherPlain(main, printWindow, ItemLayout::WithCode, frame);
        return;
    case PullListBuilder::GatherItemsWithPriceAndCode:
        gatherPlain(main, printWindow, ItemLayout::WithPriceAndCode, frame);
        return;
    case PullListBuilder::GatherItemsDivided:
        gatherDivided(main, printWindow, ItemLayout::Title, frame);
        return;
    case PullListBuilder::GatherItemsDividedWithPrice:
        gatherDivided(main, printWindow, ItemLayout::WithPrice, frame);
        return;
    case PullListBuilder::GatherItemsDividedWithCode:
        gatherDivided(main, printWindow, ItemLayout::WithCode, frame);
        return;
    case PullListBuilder::GatherItemsDividedWithPriceAndCode:
        gatherDivided(main, printWindow, ItemLayout::WithPriceAndCode, frame);
        return;
    }
}

QString summaryText(const SelectionState &selection)
{
    // Starts with two carriage returns to set the summary apart from the text it follows.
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
    // The same summary text serves both as frame.after here and as the body suffix that
    // prepareEmail() adds.
    prep.summary = summaryText(source.selection);
    prep.date = source.printWindow.FormattedDate;

    // Save and Print put the heading and the summary around the item part; the builder writes
    // them into the same buffer as the lines, so the document is built once.
    ItemPartFrame frame;
    // Email keeps an empty frame, so its field holds just the item part.
    if (command != PullListCommand::Email) {
        frame.before = headingLine(source.prefs.UserName, prep.date) + QStringLiteral("\r\r");
        if (PrefsRecord::isTrue(source.prefs.IncludeSummaryCheckValue))
            frame.after = prep.summary;
    }
    runBuilder(source.main, source.printWindow, chooseBuilder(source.prefs), frame);

    // Nothing else reports an empty selection; the cleared date keeps a stopped command from
    // carrying one.
    if (source.printWindow.OutputField.text().isEmpty()) {
        prep.nothingSelected = true;
        prep.date.clear();
    }
    return prep;
}

} // namespace varnolt
