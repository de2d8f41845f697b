#pragma once
// The one place where the selected character is looked up: playerList.list[SaveData.GetItemSelected()].

#include "persistence/PlayerList.h"

namespace volley {

/// The character whose id the preference store holds. An id outside the list (a damaged or edited
/// store) reads as character 0, with one log line, rather than reading past the list.
const PlayerSetting& SelectedCharacter(const PlayerList& playerList);

}  // namespace volley
