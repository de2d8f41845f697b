#pragma once
// What a run that plays a replay back (--replay) sets up around the game: the replay read and
// checked against this build, a scratch data folder that holds the store and the saved game as the
// recorded game found them (so that playing it back changes none of the player's own saves), and
// the run's options as the recording's (mode, screen, solver, adverts). The scratch folder goes when
// the session does.

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "replay/Replay.h"
#include "replay/ReplayFile.h"

namespace volley {

class GameMode;

class ReplaySession {
public:
    /// Reads `options.replay` and makes the scratch data folder; throws StartupError (exit code 2)
    /// with the file's name and the reason when it cannot be read, is not a replay, is damaged, or was
    /// recorded by another game version.
    explicit ReplaySession(const AppOptions& options);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    const Replay& GetReplay() const { return replay_; }
    /// `options` changed to play the replay: its mode, screen, solver and adverts, the scratch data
    /// folder, no bot.
    AppOptions Options(const AppOptions& options) const;
    /// Refuses (StartupError, exit code 2) a replay recorded with other assets than those in `folder`.
    void CheckAssets(const std::filesystem::path& folder) const;
    /// Sets the mode the recorded run began with.
    void SetStartMode(GameMode& mode) const;
    /// Puts the recorded store's keys into the store in use. Call once the store is open.
    void FillStore() const;

    /// Why `file` would be refused by a run that plays it back with the assets in `assetsFolder`
    /// (the browser page asks before it leaves the game in play): the message that such a run stops
    /// with, less its "--replay: <file>: ", or empty when the file is a replay that this build plays.
    static std::string Refusal(const std::filesystem::path& file, const std::filesystem::path& assetsFolder);

private:
    std::filesystem::path file_;
    ReplayFile::Header header_;
    Replay replay_;
    std::filesystem::path folder_;
};

/// The digest of every file under `folder` (names and contents), as a replay records it.
std::string AssetsDigest(const std::filesystem::path& folder);

}  // namespace volley
