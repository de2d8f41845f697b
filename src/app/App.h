#pragma once
// One run of the game: sets up the data folder, the stores, the assets and the engine, runs the
// frame loop, and at the end loses focus and quits as a phone app does when the player leaves it.

#include "app/CommandLine.h"

namespace volley {

/// Runs the game with `options`; returns the process exit code.
int RunApp(const AppOptions& options);

}  // namespace volley
