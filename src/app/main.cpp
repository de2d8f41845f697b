// volley: the game's command.
#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    volley::ParseResult parsed = volley::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return volley::RunApp(*parsed.options);
}
