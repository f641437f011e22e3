#pragma once

#include "core/output/PullListSource.h"

#include <QString>

namespace varnolt {

// What the e-mail window receives from Email Selections.
struct PullListEmail
{
    bool nothingSelected = false; // show the alert with the e-mail wording; no window
    QString subject;              // userName + "'s Pull List For " + date + "..."
    QString body;                 // the item part, plus the summary when it is switched on
};

// Runs the shared preparation for e-mail and builds the subject and the body. The output
// field is left holding the bare item part (or "" when nothing is ticked).
PullListEmail prepareEmail(const PullListSource &source);

} // namespace varnolt
