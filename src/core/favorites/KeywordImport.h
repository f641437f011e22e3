#pragma once

#include "core/favorites/KeywordList.h"

#include <QString>
#include <QStringList>

namespace varnolt {

class KeywordStore;

// The keyword import: a keyword file (as the export writes it) merged into one keyword list
// or replacing it. The user's chosen file is only read: it is never deleted or moved, and a
// file that is not a plain-text keyword list changes nothing. The list's file is rewritten
// atomically through its store, so it is never missing or half written.
class KeywordImport
{
public:
    KeywordImport(KeywordStore &store, KeywordList list);

    KeywordList list() const { return m_list; }

    // What the import dialog shows: all three buttons while the list has a file, or only
    // "Import" and Cancel (the import-only layout) while it has none.
    struct Layout
    {
        bool importOnly = false;
        QString message;
        QString replaceCaption; // "Replace", or "Import" in the import-only layout
    };
    Layout layout() const;

    // What a button did, for the dialog to follow.
    struct Outcome
    {
        bool imported = false;    // the list changed
        bool reselect = false;    // run the automatic selection again
        bool playSound = false;   // the SentSound (when sounds are on)
        bool closeDialog = false; // after every chosen file, imported or not
        QString heading;          // what the user is told when an import failed (nothing
        QString error;            // changed then), and why; both empty otherwise
    };

    // Merge with the file at chosenPath (empty: the open dialog was cancelled): the list's
    // keywords and the file's, sorted, each case-insensitive repeat once.
    Outcome merge(const QString &chosenPath);
    // Replace the list by the file's keywords, in the file's order, repeats kept.
    Outcome replace(const QString &chosenPath);

    // Globals.MakeMergeList: the keywords sorted in list order (ignoring case, then
    // exactly), blank ones dropped, and every run of keywords equal ignoring case reduced to
    // its first.
    static QStringList mergeKeywords(QStringList keywords);

private:
    KeywordStore &m_store;
    KeywordList m_list;
};

} // namespace varnolt
