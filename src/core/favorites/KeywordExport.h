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

// Globals.ExportInclusions / Globals.ExportExclusions: asks for a folder (starting in
// desktopFolder, with the list's export title and prompt), exports into it under the list's
// file name ("Comic Favorites" or "Comic Exclusions"), replacing a file of that name without a
// question, and reports a failure in a message; a file it would have replaced stays whole. A
// cancelled dialog does nothing. Returns whether a copy was written.
bool run(KeywordStore &store, KeywordList list, Prompter &prompter,
         const QString &desktopFolder);

} // namespace KeywordExport
} // namespace varnolt
