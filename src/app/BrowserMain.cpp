#include "app/BrowserMain.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/BrowserStorage.h"
#include "platform/render/Screen.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIElement.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UISystem.h"

namespace volley {
namespace {

/// Where the page keeps the game: the assets come packaged with the page, the data folder is
/// the one on the persistent storage.
constexpr const char* kAssetsFolder = "/volley/assets";
constexpr const char* kDataFolder = "/volley/data";
/// The debug log stays in the page's memory, beside the data folder rather than in it: in the
/// folder it would be written to the storage again, whole, after every frame that logged a line.
/// The browser's console shows its lines (all of them with ?verbose).
constexpr const char* kLogFile = "/volley/volley.log";

/// Everything of the page's run, on the heap: the browser's loop outlives main()'s stack.
struct BrowserRun {
    explicit BrowserRun(AppOptions runOptions) : options(std::move(runOptions)) {}

    AppOptions options;
    platform::BrowserStorage storage{kDataFolder};
    std::unique_ptr<App> app;
};

/// The page's onExit shows a failure to the player, with the last error line written before.
void TellPageTheRunEnded(int exitCode) {
    EM_ASM(
        {
            if (typeof Module.onExit == "function") Module.onExit($0);
        },
        exitCode);
}

void Stop(BrowserRun* run, int exitCode) {
    emscripten_cancel_main_loop();
    run->storage.Save();
    TellPageTheRunEnded(exitCode);
    std::cerr << "volley: the run ended (exit code " << exitCode << ")\n";
}

/// One turn of the browser's loop: waits for the storage, then starts the run, then runs a frame.
void Step(void* data) {
    auto* run = static_cast<BrowserRun*>(data);
    try {
        if (!run->app) {
            if (!run->storage.Ready()) return;
            run->app = std::make_unique<App>(run->options);
        }
        if (run->app->Frame()) {
            run->storage.SaveIfChanged();
            // The page's count of frames run, for a test to wait on frames rather than on time.
            EM_ASM({ Module.volleyFrames = (Module.volleyFrames || 0) + 1; });
            return;
        }
        const int exitCode = run->app->Finish();
        run->app.reset();
        Stop(run, exitCode);
    } catch (const std::exception& error) {
        run->app.reset();
        Stop(run, ExitCodeOfFailure(error));
    }
}

/// Leaving the page, or hiding it (another tab, the phone's home screen), is the app losing focus:
/// an endless game in progress is saved, and written to the storage at once. A headless or
/// unfocused page may never have had the window's focus, so this does not wait for SDL's event.
void LeavePage(BrowserRun* run) {
    if (!run->app) return;
    run->app->LoseFocus();
    run->storage.SaveBeforeLeaving();
}

}  // namespace
}  // namespace volley

/// Called by the page's listeners (RunInBrowser) with the run they were given.
extern "C" EMSCRIPTEN_KEEPALIVE void volley_leave_page(void* run) {
    volley::LeavePage(static_cast<volley::BrowserRun*>(run));
}

/// For the page's test: writes the buttons that a press reaches now, each with its rectangle in
/// canvas pixels, into Module.volleyControls ([{name, left, top, width, height}]).
extern "C" EMSCRIPTEN_KEEPALIVE void volley_list_controls(void* data) {
    auto* run = static_cast<volley::BrowserRun*>(data);
    std::string json = "[";
    if (run->app && run->app->GetEngine().HasActiveScene()) {
        const platform::Engine& engine = run->app->GetEngine();
        const platform::Scene& scene = engine.ActiveScene();
        const float screenHeight = platform::Screen::SizeOf(engine).y;
        for (platform::UIElement* element : platform::UIElementQuery::InDrawOrder(scene)) {
            auto* button = element->Owner().GetComponent<platform::UIButton>();
            if (!button || element->Owner().GetComponent<platform::UIElement>() != element) continue;
            const platform::Rect rect = element->ScreenRect();
            if (platform::UISystem::ButtonAt(scene, (rect.min + rect.max) * 0.5f) != button) continue;
            if (json.size() > 1) json += ",";
            // Screen rectangles rise from the bottom; the page's run down from the top.
            json += "{\"name\":\"" + element->Owner().Name() + "\",\"left\":" + std::to_string(rect.min.x) +
                    ",\"top\":" + std::to_string(screenHeight - rect.max.y) +
                    ",\"width\":" + std::to_string(rect.max.x - rect.min.x) +
                    ",\"height\":" + std::to_string(rect.max.y - rect.min.y) + "}";
        }
    }
    json += "]";
    EM_ASM({ Module.volleyControls = JSON.parse(UTF8ToString($0)); }, json.c_str());
}

namespace volley {
namespace {

/// The page hidden (document.hidden after visibilitychange) or left (pagehide, which a reload and
/// a closed tab fire where beforeunload is not always delivered) calls volley_leave_page.
void ListenForLeaving(BrowserRun* run) {
    EM_ASM(
        {
            const run = $0;
            Module.volleyRun = run;
            document.addEventListener(
                "visibilitychange", function() {
                    if (document.hidden) Module._volley_leave_page(run);
                });
            window.addEventListener(
                "pagehide", function() { Module._volley_leave_page(run); });
        },
        run);
}

bool NamesTheLogFile(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--log-file" || argument.rfind("--log-file=", 0) == 0) return true;
    }
    return false;
}

/// The page's options after those that place the game's folders and its log (unless the address
/// names a log file of its own).
std::vector<std::string> Arguments(int argc, char** argv) {
    std::vector<std::string> arguments{argc > 0 ? argv[0] : "volley", "--assets", kAssetsFolder, "--data-dir",
                                       kDataFolder};
    if (!NamesTheLogFile(argc, argv)) {
        arguments.emplace_back("--log-file");
        arguments.emplace_back(kLogFile);
    }
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

}  // namespace

int RunInBrowser(int argc, char** argv) {
    std::vector<std::string> arguments = Arguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    ParseResult parsed = ParseCommandLine(static_cast<int>(pointers.size()), pointers.data());
    if (!parsed.options) {
        // The page's runtime stays up after main() (no exit of its own): it is told here.
        if (parsed.exitCode != 0) TellPageTheRunEnded(parsed.exitCode);
        return parsed.exitCode;
    }
    auto* run = new BrowserRun(*parsed.options);
    ListenForLeaving(run);
    // Paced by the browser (one call per display refresh); never returns. The run is never
    // deleted: the page's end frees it.
    emscripten_set_main_loop_arg(Step, run, 0, 1);
    return 0;
}

}  // namespace volley

#endif
