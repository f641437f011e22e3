/*
 * Runs the two import actions for one keyword list against its shared KeywordStore and reports to
 * the dialog through an Outcome. layout() chooses the dialog's message and caption from whether
 * the store's file exists. merge() reads the chosen file, rereads the store and writes the sorted
 * union with case-insensitive repeats removed. replace() writes the chosen file's keywords as they
 * stand. An empty chosenPath means the open dialog was cancelled. Every failure after a file was
 * chosen goes through failed(), which sets the heading and closes the dialog.
 */
#include "core/favorites/KeywordImport.h"

#include "core/common/TextOrder.h"
#include "core/favorites/KeywordFile.h"
#include "core/favorites/KeywordStore.h"

namespace varnolt {

namespace {

// Heading used when KeywordFile::readChosen refuses the chosen file; unlike the read and write
// headings, it is the same for both lists.
const QString ChosenFileRefused = QStringLiteral("The chosen file was not imported.");

// A chosen file ends the dialog whether or not it could be imported.
KeywordImport::Outcome failed(KeywordImport::Outcome outcome, const QString &heading)
{
    // outcome arrives by value with the failing call's error already in it, so only heading and
    // closeDialog are added; imported, reselect and playSound stay false.
    outcome.heading = heading;
    outcome.closeDialog = true;
    return outcome;
}

} // namespace

KeywordImport::KeywordImport(KeywordStore &store, KeywordList list)
    : m_store(store)
    , m_list(list)
{
}

KeywordImport::Layout KeywordImport::layout() const
{
    const KeywordListTexts &texts = textsFor(m_list);
    // With the list's file on disk the dialog asks merge-or-replace and captions the replace
    // button "Replace"; without one, importOnly is set and that button reads "Import".
    if (m_store.fileExists())
        return {false, texts.importQuestion, QStringLiteral("Replace")};
    return {true, texts.importOnlyText, QStringLiteral("Import")};
}

QStringList KeywordImport::mergeKeywords(QStringList keywords)
{
    // Invalid entries are dropped before sorting, so none of them can sit between two keywords
    // that differ only in case and keep both.
    keywords.removeIf([](const QString &k) { return !KeywordFile::isKeyword(k); });
    // Sorting makes case-insensitive equals adjacent, so checking each keyword against the last
    // one kept is enough: "Cat", "cat", "Dog" yields a two-keyword list holding whichever cat
    // sorts first, then "Dog".
    TextOrder::sort(keywords);
    QStringList merged;
    for (const QString &keyword : keywords) {
        if (merged.isEmpty() || merged.last().compare(keyword, Qt::CaseInsensitive) != 0)
            merged.append(keyword);
    }
    return merged;
}

KeywordImport::Outcome KeywordImport::merge(const QString &chosenPath)
{
    Outcome outcome;
    // A cancelled open dialog reads nothing and leaves the dialog open; only the sound is
    // requested.
    if (chosenPath.isEmpty()) {
        outcome.playSound = true;
        return outcome;
    }
    const KeywordListTexts &texts = textsFor(m_list);
    QStringList imported;
    if (!KeywordFile::readChosen(chosenPath, &imported, &outcome.error))
        return failed(outcome, ChosenFileRefused);
    // The list's own file is read again, so keywords written since it was last read count.
    if (!m_store.load(&outcome.error))
        return failed(outcome, texts.readFailed);
    // keywords() is already sorted, but the concatenation is not, so mergeKeywords sorts it again;
    // an imported keyword that differs from a stored one only in case survives only if it sorts
    // first.
    if (!m_store.setKeywords(mergeKeywords(m_store.keywords() + imported), &outcome.error))
        return failed(outcome, texts.writeFailed);
    outcome.imported = outcome.reselect = outcome.playSound = outcome.closeDialog = true;
    return outcome;
}

KeywordImport::Outcome KeywordImport::replace(const QString &chosenPath)
{
    Outcome outcome;
    if (chosenPath.isEmpty()) {
        // A cancelled exclusions import still rereads and reselects and closes; a cancelled
        // favorites import leaves the dialog as it is.
        if (m_list == KeywordList::Exclusions) {
            // A failed reread puts the heading and load()'s message in the outcome, yet the dialog
            // still closes and the selection still reruns.
            if (!m_store.load(&outcome.error))
                outcome.heading = textsFor(m_list).readFailed;
            outcome.reselect = outcome.playSound = outcome.closeDialog = true;
        }
        return outcome;
    }
    QStringList imported;
    if (!KeywordFile::readChosen(chosenPath, &imported, &outcome.error))
        return failed(outcome, ChosenFileRefused);
    // Unlike merge(), the file's order and repeats are kept; setKeywords still drops invalid
    // entries and refuses a list past the KeywordFile bounds.
    if (!m_store.setKeywords(imported, &outcome.error))
        return failed(outcome, textsFor(m_list).writeFailed);
    outcome.imported = outcome.reselect = outcome.playSound = outcome.closeDialog = true;
    return outcome;
}

} // namespace varnolt
