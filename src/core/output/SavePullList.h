#pragma once

#include "core/output/PullListSource.h"

#include <QString>

namespace varnolt {

class Feedback;
class Prompter;

enum class SaveOutcome {
    NothingSelected, // nothing ticked: the caller shows the alert with the save wording
    Cancelled,       // the user cancelled the save dialog: nothing written, nothing said
    Saved,           // the file holds the RTF pull list; the Saved sound played (when on)
    Failed,          // the file could not be written; the user was told why, no sound
};

// "Pull List For " + date + ".rtf"; a slash in the date (which comes from the list file)
// becomes "-", so the proposal is always a plain file name.
QString proposedPullListName(const QString &date);

// The save command after its shared preparation: asks the prompter for a file, proposing
// proposedPullListName() in the user's documents folder, and writes the output field there as
// RTF (replacing an existing file only once the new one is complete); a failed write is
// reported through the prompter, a saved file plays the Saved sound. The output field keeps
// the whole document whatever the outcome, except NothingSelected, which leaves it "".
SaveOutcome savePullList(const PullListSource &source, Prompter &prompter,
                         const Feedback &feedback);

} // namespace varnolt
