#pragma once

#include <QString>

namespace varnolt {

// The rules of the release lists' quick favorites pop-up menu (ContextualMenu1) and of the
// Tools menu's add/exclude title commands.
namespace QuickFavorites {

inline const QString AddItemText = QStringLiteral("Add title to Favorites...");
inline const QString ExcludeItemText = QStringLiteral("Exclude title from Favorites...");

enum class Choice { None, Add, Exclude };

// The choice an item text stands for: compared with the add text first, then with the
// exclude text; any other text is no choice.
Choice choiceFor(const QString &itemText);

// The series keyword of a release title: the part before the first " #" (a blank and a
// number sign), or the whole title when it holds none, in name case. An empty title gives an
// empty keyword.
QString keywordFor(const QString &title);

} // namespace QuickFavorites
} // namespace varnolt
