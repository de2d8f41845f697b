#pragma once
// The game in a browser page: the page hands over the options it read from its address, the saved
// games are read from the page's storage, and the browser's main loop drives the run one frame
// per display refresh, a loop that never returns to main(). Built only for the browser.

namespace volley {

/// Starts the run of the page's options `argv` in the browser's main loop; does not return while
/// the page lives. Returns the exit code when the options are refused (2) or asked for --help (0).
int RunInBrowser(int argc, char** argv);

}  // namespace volley
