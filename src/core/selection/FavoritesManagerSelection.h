#pragma once

#include "core/selection/SelectionOperations.h"

namespace varnolt {

// The favorites manager's own chain, run after each keyword add or edit: favorites pass,
// exclusion pass, recount. It is the Globals chain itself, so the two can never drift apart;
// the manager window calls these under its own names.
namespace FavoritesManagerSelection {

// Favorites pass, then SelectFMExclusions.
inline void SelectFMFavorites(Session &session) { Globals::SelectFavorites(session); }
// Exclusion pass, then CountFMSelectedTitles.
inline void SelectFMExclusions(Session &session) { Globals::SelectExclusions(session); }
// The recount, exactly Globals::CountSelectedTitles.
inline void CountFMSelectedTitles(Session &session) { Globals::CountSelectedTitles(session); }

} // namespace FavoritesManagerSelection
} // namespace varnolt
