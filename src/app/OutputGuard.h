#pragma once
// Keeps the output options (--log-file, --state-out, --screenshot) off the files the game keeps in
// its data folder: a log written over the preference store would make the next start move it aside
// as damaged, and the player's best score, gems and purchases would be gone.

#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace volley {

/// The message for the first output option of `options` whose file is one the game keeps in
/// `dataFolder` (the preference store and its companions and moved-aside copies, the saved game and
/// its temporary files, the data folder's log), compared as real paths (links followed, ".."
/// resolved, hard links by identity); empty when none is. Reads the file system, writes nothing.
std::string RefusedOutput(const AppOptions& options, const std::filesystem::path& dataFolder);

}  // namespace volley
