/*
 * Holds the favorites window's one edit-mode flag and turns its button actions into calls on one
 * of two keyword stores, picked by list. doubleClicked sets the flag, while clear and a stored
 * addOrSave reset it. Whether addOrSave replaces or adds depends on that flag and on a selection
 * still being present.
 */
#include "core/favorites/KeywordEditor.h"

#include "core/favorites/KeywordFile.h"
#include "core/favorites/KeywordStore.h"

namespace varnolt {

KeywordEditor::KeywordEditor(KeywordStore &favorites, KeywordStore &exclusions)
    : m_favorites(favorites)
    , m_exclusions(exclusions)
{
}

KeywordStore &KeywordEditor::store(KeywordList list) const
{
    // Any list other than Inclusions goes to the exclusions store.
    return list == KeywordList::Inclusions ? m_favorites : m_exclusions;
}

QString KeywordEditor::addButtonCaption() const
{
    return m_editing ? QStringLiteral("Save") : QStringLiteral("Add");
}

std::optional<QString> KeywordEditor::doubleClicked(const std::optional<QString> &selected)
{
    if (!selected)
        return std::nullopt;
    m_editing = true;
    return selected;
}

bool KeywordEditor::clear(const QString &fieldText)
{
    if (fieldText.isEmpty())
        return false;
    m_editing = false;
    return true;
}

KeywordEditor::Outcome KeywordEditor::addOrSave(KeywordList list, const QString &fieldText,
                                                const std::optional<QString> &selected)
{
    // A blank keyword would match nothing; it is refused like an empty field.
    if (!KeywordFile::isKeyword(fieldText))
        return {};
    KeywordStore &target = store(list);
    Outcome outcome;
    // Save with no selected keyword (the selection was cleared after the double-click)
    // removes nothing and so stores the keyword as a new one.
    const bool stored = m_editing && selected
                            ? target.replace(*selected, fieldText, &outcome.error)
                            : target.add(fieldText, &outcome.error);
    // A failed write leaves edit mode on, so Save can be pressed again with the same text.
    if (!stored) {
        outcome.result = Result::Failed;
        return outcome;
    }
    m_editing = false;
    outcome.result = Result::Stored;
    return outcome;
}

KeywordEditor::Outcome KeywordEditor::remove(KeywordList list,
                                             const std::optional<QString> &selected)
{
    Outcome outcome;
    if (!selected)
        return outcome;
    // A remove that returns false with no error text stays Refused rather than Failed: nothing was
    // written and nothing is reported.
    if (store(list).remove(*selected, &outcome.error))
        outcome.result = Result::Stored;
    else if (!outcome.error.isEmpty())
        outcome.result = Result::Failed;
    return outcome;
}

} // namespace varnolt
