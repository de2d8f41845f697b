// Volley: the command line, the backend and the frame loop.
#include <cstdio>

#include "platform/engine/Engine.h"

int main() {
    platform::Engine engine;
    std::puts("Volley: engine core only so far.");
    return 0;
}
