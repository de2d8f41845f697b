#include "app/BrowserMain.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplaySession.h"
#include "persistence/DailyChallenge.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/BrowserStorage.h"
#include "platform/render/Screen.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIElement.h"
#include "platform/render/UIElementQuery.h"
#include "platform/render/UISystem.h"
#include "replay/ReplayFile.h"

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

/// The replay file the player picked on the page, in the page's memory (not in the data folder,
/// which the storage keeps): it is read once, when its playback starts.
constexpr const char* kPickedReplay = "/volley/picked.vreplay";

/// Everything of the page's run, on the heap: the browser's loop outlives main()'s stack.
struct BrowserRun {
    explicit BrowserRun(AppOptions runOptions) : pageOptions(runOptions), options(std::move(runOptions)) {
        pageOptions.replay.clear();
        watching = !options.replay.empty();
    }

    /// The run of the page's address, which a replay watched on the page gives way to and
    /// returns to (without a --replay of the address's: that one is watched once).
    AppOptions pageOptions;
    /// The options of the run in play, or of the next one to start.
    AppOptions options;
    platform::BrowserStorage storage{kDataFolder};
    std::unique_ptr<App> app;
    /// The run in play plays a replay back.
    bool watching = false;
    /// The active scene as the page was last told it.
    std::string scene;
    /// The last replay that a game of this page's runs wrote (a data file's name); empty before.
    std::string replayWritten;
};

/// Calls the page's Module.<hook>(text) when the page has it.
void TellPage(const char* hook, const std::string& text) {
    EM_ASM(
        {
            const hook = UTF8ToString($0);
            if (typeof Module[hook] == "function") Module[hook](UTF8ToString($1));
        },
        hook, text.c_str());
}

/// The page's onExit shows a failure to the player, with the last error line written before.
void TellPageTheRunEnded(int exitCode) {
    EM_ASM(
        {
            if (typeof Module.onExit == "function") Module.onExit($0);
        },
        exitCode);
}

/// Hands the file at `path` to the player as a download named `name` (the page's
/// Module.volleyDownload makes it one).
void OfferDownload(const std::string& path, const std::string& name) {
    EM_ASM(
        {
            if (typeof Module.volleyDownload == "function")
                Module.volleyDownload(UTF8ToString($1), FS.readFile(UTF8ToString($0)));
        },
        path.c_str(), name.c_str());
}

/// The run's last replay in the data folder: the one its recorder wrote last, or else the newest
/// kept there (their names sort by age); empty when there is none.
std::string LastReplay(BrowserRun& run) {
    if (!run.replayWritten.empty()) return run.replayWritten;
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kDataFolder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(ReplayRecorder::kFilePrefix, 0) == 0 &&
            entry.path().extension() == ReplayFile::kSuffix)
            names.push_back(name);
    }
    if (names.empty()) return {};
    return *std::max_element(names.begin(), names.end());
}

void Stop(BrowserRun* run, int exitCode) {
    emscripten_cancel_main_loop();
    run->storage.Save();
    TellPageTheRunEnded(exitCode);
    std::cerr << "volley: the run ended (exit code " << exitCode << ")\n";
}

/// Starts the run of `run->options`. A game's day replay saved from its game-over panel is also
/// offered to the player as a download, under the same name.
void StartApp(BrowserRun* run) {
    run->app = std::make_unique<App>(run->options);
    run->scene.clear();
    if (ReplayRecorder* recorder = run->app->GetEngine().Get<ReplayRecorder>()) {
        recorder->OnDailyCopySaved(
            [](const std::string& file) { OfferDownload(std::string(kDataFolder) + "/" + file, file); });
    }
    if (run->watching) TellPage("volleyReplayStarted", "");
}

/// Ends the run in play, as leaving the app does (an endless game in progress is saved), and writes
/// what it changed to the storage.
void EndApp(BrowserRun* run) {
    if (!run->app) return;
    try {
        run->app->Finish();
    } catch (const std::exception& error) {
        std::cerr << "volley: " << error.what() << "\n";
    }
    run->app.reset();
    run->storage.Save();
}

/// After a replay: the page's own run again, from its first scene, with the day and the network
/// as the system has them (the replay held them at the recorded ones).
void BackToThePage(BrowserRun* run) {
    platform::Reachability::Force(std::nullopt);
    DailyChallenge::ForceToday(std::nullopt);
    run->options = run->pageOptions;
    run->watching = false;
}

/// The page hears of a new scene (it shows its replay controls in the main menu); the last replay
/// written is kept for the page's download.
void TellPageWhatChanged(BrowserRun* run) {
    const platform::Engine& engine = run->app->GetEngine();
    if (engine.HasActiveScene() && engine.ActiveScene().Name() != run->scene) {
        run->scene = engine.ActiveScene().Name();
        TellPage("volleySceneChanged", run->scene);
    }
    const ReplayRecorder* recorder = engine.Get<ReplayRecorder>();
    if (recorder && !recorder->LastFile().empty()) run->replayWritten = recorder->LastFile();
}

/// The replay's playback is over: the page hears how it went, and its own run comes back.
void EndWatching(BrowserRun* run) {
    const ReplayPlayer* player = run->app ? run->app->GetEngine().Get<ReplayPlayer>() : nullptr;
    const std::string outcome = player ? player->Outcome() : std::string();
    EndApp(run);
    BackToThePage(run);
    TellPage("volleyReplayEnded", outcome);
}

/// One turn of the browser's loop: waits for the storage, then starts the run, then runs a frame.
void Step(void* data) {
    auto* run = static_cast<BrowserRun*>(data);
    try {
        if (!run->app) {
            if (!run->storage.Ready()) return;
            StartApp(run);
        }
        if (run->app->Frame()) {
            run->storage.SaveIfChanged();
            TellPageWhatChanged(run);
            // The page's count of frames run, for a test to wait on frames rather than on time.
            EM_ASM({ Module.volleyFrames = (Module.volleyFrames || 0) + 1; });
            return;
        }
        if (run->watching) {
            EndWatching(run);
            return;
        }
        const int exitCode = run->app->Finish();
        run->app.reset();
        Stop(run, exitCode);
    } catch (const std::exception& error) {
        run->app.reset();
        const int exitCode = ExitCodeOfFailure(error);
        if (!run->watching) {
            Stop(run, exitCode);
            return;
        }
        // A replay that cannot be played leaves the page's game as it was; the page names the file.
        const std::string named = std::string("--replay: ") + kPickedReplay + ": ";
        std::string why = error.what();
        if (why.rfind(named, 0) == 0) why.erase(0, named.size());
        BackToThePage(run);
        TellPage("volleyReplayRefused", why);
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

/// The page's "Download" of the last game's replay: offers the run's last replay as a download;
/// 0 when no game has been recorded to its end yet.
extern "C" EMSCRIPTEN_KEEPALIVE int volley_download_last_replay(void* run) {
    const std::string name = volley::LastReplay(*static_cast<volley::BrowserRun*>(run));
    if (name.empty()) return 0;
    volley::OfferDownload(std::string(volley::kDataFolder) + "/" + name, name);
    return 1;
}

/// The page's "Watch" of a replay file, written to kPickedReplay: a file that this build cannot
/// play is refused (Module.volleyReplayRefused(why)) and the game in play goes on; otherwise the
/// run in play ends as leaving the app does (the endless game is saved) and the next turn of the
/// loop plays the replay back, as --replay does in the window.
extern "C" EMSCRIPTEN_KEEPALIVE void volley_watch_replay(void* data) {
    auto* run = static_cast<volley::BrowserRun*>(data);
    const std::string refusal = volley::ReplaySession::Refusal(volley::kPickedReplay, volley::kAssetsFolder);
    if (!refusal.empty()) {
        volley::TellPage("volleyReplayRefused", refusal);
        return;
    }
    volley::EndApp(run);
    volley::BackToThePage(run);
    run->options.replay = volley::kPickedReplay;
    run->watching = true;
}

/// The page's "Back to the game" while a replay plays: the page's own run comes back at once.
extern "C" EMSCRIPTEN_KEEPALIVE void volley_stop_watching(void* data) {
    auto* run = static_cast<volley::BrowserRun*>(data);
    if (run->watching) volley::EndWatching(run);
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

/// The page's way in for a replay file it was given: Module.volleyWatchReplayBytes(bytes) writes it
/// where volley_watch_replay reads it; the page reads at most one byte more than a replay may
/// hold (Module.volleyReplayMostBytes), so that a file too large is refused as such unread.
void ListenForReplays(BrowserRun* run) {
    EM_ASM(
        {
            const run = $0;
            const path = UTF8ToString($1);
            Module.volleyReplayMostBytes = $2;
            Module.volleyWatchReplayBytes = function(bytes) {
                FS.writeFile(path, bytes);
                Module._volley_watch_replay(run);
            };
        },
        run, kPickedReplay, static_cast<double>(ReplayFile::kMaxFileBytes));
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
    ListenForReplays(run);
    // Paced by the browser (one call per display refresh); never returns. The run is never
    // deleted: the page's end frees it.
    emscripten_set_main_loop_arg(Step, run, 0, 1);
    return 0;
}

}  // namespace volley

#endif
