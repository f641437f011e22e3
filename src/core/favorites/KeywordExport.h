#pragma once

#include "core/favorites/KeywordList.h"

#include <QString>

namespace varnolt {

class KeywordStore;
class Prompter;

// The keyword export: a copy of one keyword list, in list order, as a keyword file that the
// import reads back.
namespace KeywordExport {

// Rereads the list's file (so the copy matches it), then writes the keywords to target,
// replacing a file there atomically. Returns false, with *error set, when the list's file
// cannot be read or target cannot be written; nothing is written then.
bool exportTo(KeywordStore &store, const QString &target, QString *error = nullptr);

// Globals.ExportInclusions / Globals.ExportExclusions: asks for the file in a save dialog
// proposing the list's file name in desktopFolder (the dialog confirms replacing a file),
// exports there and reports a failure in a message. A cancelled dialog does nothing.
// Returns whether a copy was written.
bool run(KeywordStore &store, KeywordList list, Prompter &prompter,
         const QString &desktopFolder);

} // namespace KeywordExport
} // namespace varnolt
