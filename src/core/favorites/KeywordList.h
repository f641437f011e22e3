#pragma once

#include <QString>

namespace varnolt {

// The two keyword lists: the favorites (inclusion keywords, which tick the titles holding
// them) and the exclusions (which untick them again). The value is the favorites manager's
// tab index.
enum class KeywordList { Inclusions = 0, Exclusions = 1 };

// Everything that differs between the two lists in the import and the export.
struct KeywordListTexts
{
    QString fileName;        // the keyword file in the data folder, and the exported copy
    QString typeText;        // the import dialog's mode
    QString importTitle;     // the import's open dialog
    QString importPrompt;
    QString importQuestion;  // the import dialog's message when the list has a file
    QString importOnlyText;  // ... and when it has none yet
    QString exportTitle;     // the export's save dialog
    QString exportPrompt;
    // The headings of the messages when the list's file cannot be read or written, and when
    // the export fails.
    QString readFailed;
    QString writeFailed;
    QString exportFailed;
};

const KeywordListTexts &textsFor(KeywordList list);

} // namespace varnolt
