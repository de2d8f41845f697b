// volley: the game's command, and the browser page's program.
#include "app/App.h"
#include "app/BrowserMain.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    return volley::RunInBrowser(argc, argv);
#else
    volley::ParseResult parsed = volley::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return volley::RunApp(*parsed.options);
#endif
}
