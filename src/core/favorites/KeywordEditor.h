#pragma once

#include "core/favorites/KeywordList.h"

#include <QString>

#include <optional>

namespace varnolt {

class KeywordStore;

// The favorites manager's editing rules, apart from its widgets: edit mode (the Add/Save
// button's caption), the double-click, Clear, Add/Save and Delete. The window hands in its
// entry field's text and its list's selected keyword and acts on the answer; the keywords
// themselves change only through the two stores, file first.
class KeywordEditor
{
public:
    KeywordEditor(KeywordStore &favorites, KeywordStore &exclusions);

    KeywordStore &store(KeywordList list) const;

    // One flag for both tabs: "Save" while a double-clicked keyword is being edited.
    bool isEditing() const { return m_editing; }
    QString addButtonCaption() const;

    // A double-click on a list. With a selected keyword, edit mode starts and the keyword is
    // the text for the list's entry field; with none, nothing changes.
    std::optional<QString> doubleClicked(const std::optional<QString> &selected);

    // Clear on the tab whose field holds fieldText. False when that field is empty already
    // (the window beeps, edit mode stays); true ends edit mode (the window empties the field).
    bool clear(const QString &fieldText);

    enum class Result {
        Refused, // nothing to store (empty or blank field, no selected keyword): a beep
        Stored,  // the list and its file changed
        Failed,  // the file could not be written; nothing changed, error says why
    };
    struct Outcome
    {
        Result result = Result::Refused;
        QString error;
    };

    // Add/Save with fieldText on the tab of list. Adding appends the keyword; saving replaces
    // the selected keyword of that list (or adds when none is selected) and ends edit mode.
    // On Stored the window empties the field.
    Outcome addOrSave(KeywordList list, const QString &fieldText,
                      const std::optional<QString> &selected);

    // Delete: removes the selected keyword of list.
    Outcome remove(KeywordList list, const std::optional<QString> &selected);

private:
    KeywordStore &m_favorites;
    KeywordStore &m_exclusions;
    bool m_editing = false;
};

} // namespace varnolt
