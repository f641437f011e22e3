#pragma once

#include "core/output/PullListBuilders.h"
#include "core/output/PullListSource.h"

#include <QString>

namespace varnolt {

class MainWindowState;
class PrintWindow;
class SelectionState;
struct PrefsRecord;

// The preparation shared by the pull-list commands (Save, Print, Email Selections): take the
// totals summary, run the one builder the settings choose, and, for save and print, put the
// heading line and the optional summary around the item part in PrintWindow.OutputField.

enum class PullListCommand { Save, Print, Email };

// The eight builders by their names; runBuilder() runs one.
enum class PullListBuilder {
    GatherItems,
    GatherItemsWithPrice,
    GatherItemsWithCode,
    GatherItemsWithPriceAndCode,
    GatherItemsDivided,
    GatherItemsDividedWithPrice,
    GatherItemsDividedWithCode,
    GatherItemsDividedWithPriceAndCode,
};

// The texts of the nothing-selected alert for a command (the alert shows nothing else).
struct NothingSelectedTexts
{
    QString heading;
    QString message;
};
NothingSelectedTexts nothingSelectedTexts(PullListCommand command);

// The builder for the "divide by publisher", "include price" and "include code" settings. A
// flag that is not "true" (ignoring case) counts as off, so there is always exactly one.
PullListBuilder chooseBuilder(const PrefsRecord &prefs);
// frame: see ItemPartFrame (the builders' text around the item part).
void runBuilder(const MainWindowState &main, PrintWindow &printWindow, PullListBuilder builder,
                const ItemPartFrame &frame = {});

// Two carriage returns and the total line, then a carriage return and the detail line when a
// discount or a tax applies (SelectionTotals::hasDetail()). No final carriage return.
QString summaryText(const SelectionState &selection);

// userName + "'s Pull List For " + date + "." (the document adds two carriage returns).
QString headingLine(const QString &userName, const QString &date);

struct PullListPreparation
{
    bool nothingSelected = false; // the item part was empty: show the alert and stop
    QString summary;              // summaryText() as it stood before the builder ran
    QString date;                 // PrintWindow.FormattedDate
};

// Runs the shared steps for command. For Save and Print, when something is ticked, the
// output field ends up holding the whole document: heading line, two carriage returns, the
// item part and, when "include summary" is on, the summary. For Email it holds the bare item
// part. When nothing is ticked the field is "" and nothingSelected is set.
PullListPreparation preparePullList(const PullListSource &source, PullListCommand command);

} // namespace varnolt
