/*
 * Turns the stored character id into a reference into the caller's list, valid only while that
 * list stays alive and unchanged.
 */
#include "persistence/SelectedCharacter.h"

#include <stdexcept>
#include <string>

#include "persistence/SaveData.h"
#include "platform/log/Log.h"

namespace volley {

const PlayerSetting& SelectedCharacter(const PlayerList& playerList) {
    if (playerList.list.empty()) throw std::logic_error("the character list is empty");
    const std::int32_t id = SaveData::GetItemSelected();
    // The sign test comes first, since -1 cast to size_t becomes a huge index.
    if (id < 0 || static_cast<size_t>(id) >= playerList.list.size()) {
        platform::Log::Info("selected character " + std::to_string(id) +
                            " is not in the character list, using character 0");
        return playerList.list.front();
    }
    return playerList.list[static_cast<size_t>(id)];
}

}  // namespace volley
