/*
 * Turns the parsed state report of one game into a GameOutcome. FromState reads field by field
 * through Read, which converts the value that Need looks up; a failure in either leaves as a
 * std::runtime_error quoting the key.
 */
#include "tools/report/GameOutcome.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace volley_tools {
namespace {

const nlohmann::json& Need(const nlohmann::json& state, const char* key) {
    // The key is checked first because the const operator[] below cannot insert and has no defined
    // result for a missing key.
    if (!state.is_object() || !state.contains(key))
        throw std::runtime_error(std::string("the state report has no \"") + key + "\"");
    return state[key];
}

template <class T>
T Read(const nlohmann::json& state, const char* key) {
    const nlohmann::json& value = Need(state, key);
    try {
        return value.get<T>();
    } catch (const nlohmann::json::exception&) {
        // Quotes the value found, so a text in place of a number shows in the message.
        throw std::runtime_error(std::string("the state report's \"") + key + "\" is " + value.dump());
    }
}

}  // namespace

GameOutcome GameOutcome::FromState(const nlohmann::json& state) {
    GameOutcome outcome;
    outcome.lost = Read<bool>(state, "gameOver");
    outcome.stars = Read<int>(state, "stars");
    // The report gives stars only for a finished level, and a finished level earns at least one.
    outcome.finished = !outcome.lost && outcome.stars > 0;
    outcome.playTime = Read<double>(state, "playTime");
    outcome.linesSpawned = Read<int>(state, "linesSpawned");
    outcome.levelLines = Read<int>(state, "levelLines");
    outcome.turns = Read<int>(state, "turns");
    outcome.score = Read<int>(state, "score");
    return outcome;
}

}  // namespace volley_tools
