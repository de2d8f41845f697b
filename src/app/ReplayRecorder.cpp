/*
 * Records the whole run from the first scene unloading and writes a replay each time a game ends.
 * BeginRun takes the starting state; after that, input, focus, network and screen changes become
 * events stamped with frames_, the number of frames drawn so far. Draw adds the frame's time and
 * calls Finish when play has ended, which copies the run, adds the end state and writes it. Until
 * BeginRun has filled run_, the other callbacks record nothing.
 */
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <bit>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/GameView.h"
#include "field/Block.h"
#include "field/ExtraBall.h"
#include "persistence/ConfigAssets.h"
#include "persistence/DailyChallenge.h"
#include "persistence/SaveData.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/DataFile.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileReplacement.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Screen.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIText.h"
#include "replay/ReplayFile.h"
#include "scenes/HudLayout.h"
#include "scenes/MainGameScene.h"

namespace volley {
namespace {

/// FNV-1a, 64 bits: `value`'s eight bytes mixed into `hash`.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    // Bytes are taken from the lowest up by shifting, so the result does not depend on the
    // machine's byte order.
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFFu;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// Move is returned after the switch, which also gives a value outside the listed kinds a result.
ReplayEvent::Kind KindOf(platform::FedInput::Kind kind) {
    switch (kind) {
        case platform::FedInput::Kind::Down:
            return ReplayEvent::Kind::Down;
        case platform::FedInput::Kind::Up:
            return ReplayEvent::Kind::Up;
        case platform::FedInput::Kind::KeyUp:
            return ReplayEvent::Kind::KeyUp;
        case platform::FedInput::Kind::Move:
            break;
    }
    return ReplayEvent::Kind::Move;
}

/// "replay-20261226-071502-endless" and so on, from the wall clock (UTC): names sort by age.
std::string FileStem(const Replay& replay) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // A level game carries its number, such as "level-12"; the daily and endless modes have a
    // fixed word.
    std::string mode = replay.mode == ReplayMode::Level   ? "level-" + std::to_string(replay.level)
                       : replay.mode == ReplayMode::Daily ? "daily"
                                                          : "endless";
    return std::string(ReplayRecorder::kFilePrefix) + stamp + "-" + mode;
}

}  // namespace

// The recorder and the player both build the end state here, so the two can be compared field by
// field. Without a grid the score is 0 and the digest keeps its starting value; without a launcher
// the balls are 0.
ReplayEnd ReplayEndOf(const GameView& view, std::int64_t frames) {
    ReplayEnd end;
    end.frames = frames;
    const BlockManager* grid = view.Grid();
    const BallSpawner* launcher = view.Launcher();
    end.score = grid ? grid->score : 0;
    end.turns = view.TurnsEnded();
    end.balls = launcher ? launcher->numberOfBalls : 0;
    std::uint64_t digest = 0xCBF29CE484222325ull;
    if (grid) {
        for (const BlockManager::Line& line : grid->lineBlock) {
            // A marker opens each line, even an empty one, so the same blocks spread differently
            // over the lines give another digest.
            digest = Mix(digest, 0xFFFFFFFFull);
            for (const platform::SceneObject* object : line) {
                if (const Block* block = object->GetComponent<Block>()) {
                    digest = Mix(digest, static_cast<std::uint64_t>(block->positionInLine));
                    digest = Mix(digest, static_cast<std::uint64_t>(block->point));
                } else if (const ExtraBall* pickup = object->GetComponent<ExtraBall>()) {
                    // The added 2^32 keeps a pickup apart from a block: at position 3 a pickup
                    // mixes in 0x100000003, a block 3 and then its points. Objects that are
                    // neither are passed over.
                    digest = Mix(digest, 0x100000000ull + static_cast<std::uint64_t>(pickup->positionInLine));
                }
            }
        }
    }
    end.linesDigest = digest;
    return end;
}

ReplayRecorder::ReplayRecorder(const GameView& view, ConfigAssets& assets, RunSettings settings)
    : view_(view), assets_(assets), settings_(std::move(settings)) {}

void ReplayRecorder::FastCollect() {
    // Draw raises frames_ at the end of a frame, so the collect gets the number of the frame it
    // happens in.
    if (run_) AddEvent({frames_, ReplayEvent::Kind::FastCollect});
}

namespace {

// Level mode is tested first, so the daily flag counts only outside it.
ReplayMode ModeOf(const GameMode& mode) {
    if (mode.mode == Mode::Level) return ReplayMode::Level;
    return mode.daily ? ReplayMode::Daily : ReplayMode::Endless;
}

}  // namespace

// Takes everything the run starts from before its first frame is recorded. The generator and the
// clock are read first, and the values that later callbacks compare against, the screen size and
// the reachability, are kept in members as well.
void ReplayRecorder::BeginRun() {
    run_.emplace();
    Replay& run = *run_;
    platform::Engine& engine = GetEngine();
    run.gameVersion = GameVersion();
    run.random = engine.RandomNumbers().GetState();
    run.clockNow = engine.Clock().Now();
    run.clockAccumulator = engine.Clock().Accumulator();
    const GameMode& mode = assets_.GetGameMode();
    run.startMode = ModeOf(mode);
    run.startLevel = mode.levelSelected;
    run.startDay = mode.dailyDay;
    run.solver = settings_.solver;
    const platform::Vec2 screen = platform::Screen::SizeOf(engine);
    run.screenWidth = screenWidth_ = static_cast<std::int32_t>(screen.x);
    run.screenHeight = screenHeight_ = static_cast<std::int32_t>(screen.y);
    run.adPlatform = static_cast<std::uint8_t>(settings_.adverts.platform);
    run.adFill = settings_.adverts.fill ? 1 : 0;
    run.adOutcome = static_cast<std::uint8_t>(settings_.adverts.outcome);
    run.scriptedViewer = settings_.adverts.scriptedViewer;
    if (const platform::Input* input = engine.Get<platform::Input>()) {
        run.pointerX = input->PointerPosition().x;
        run.pointerY = input->PointerPosition().y;
        run.pointerDown = input->PointersDown() > 0;
    }
    // The stored preferences and the saved game go into the replay itself, so playback need not
    // rely on what the player's folder holds by then.
    if (platform::Preferences* store = SaveData::Store()) run.preferences = store->All();
    if (SaveData::isHaveSaveLevel()) {
        try {
            run.savedGame = platform::DataFile::Read(SaveData::kSavedGameFile, ReplayFile::kMaxFileBytes);
        } catch (const platform::DataFileError&) {
            // The game scene finds the same fault and starts a new game; so does the replay.
        }
    }
    // The day is held for the run: a replay plays the day's challenge it saw.
    run.today = DailyChallenge::Today();
    // A day that is already forced is left alone; otherwise midnight passing during the run would
    // change the challenge.
    if (!DailyChallenge::ForcedToday()) DailyChallenge::ForceToday(run.today);
    // The network is followed, not held: the game sees it through the answers forced here, each
    // change an event at its frame, so that a replay sees it change where the run did.
    run.reachable = platform::Reachability::IsReachable();
    // This must be read before the Force below, after which the answer would count as forced and
    // the network would never be followed.
    followsNetwork_ = !platform::Reachability::Forced();
    reachable_ = run.reachable;
    if (followsNetwork_) platform::Reachability::Force(run.reachable);
}

void ReplayRecorder::FollowNetwork() {
    // Checks at frame 0 and then once every kNetworkCheckFrames frames. A reachability that was
    // forced before the run stays as it is.
    if (!followsNetwork_ || frames_ % kNetworkCheckFrames != 0) return;
    // Asks for the sensed state, because the ordinary answer is the one this class forces.
    const bool reachable = platform::Reachability::Sensed();
    if (reachable == reachable_) return;
    reachable_ = reachable;
    platform::Reachability::Force(reachable);
    AddEvent({frames_, reachable ? ReplayEvent::Kind::Online : ReplayEvent::Kind::Offline});
}

void ReplayRecorder::SceneUnloaded() {
    // The first unloading marks the start of the run. Its screen size goes into the replay's own
    // fields, so no event is needed for it.
    if (!run_) {
        BeginRun();
        return;
    }
    // A game left before its end (home, play again) is not kept.
    inGame_ = false;
    const platform::Vec2 screen = platform::Screen::SizeOf(GetEngine());
    const auto width = static_cast<std::int32_t>(screen.x);
    const auto height = static_cast<std::int32_t>(screen.y);
    if (width == screenWidth_ && height == screenHeight_) return;
    screenWidth_ = width;
    screenHeight_ = height;
    // The event's x and y carry the width and height here, which the player reads back as the size
    // for the next scene.
    AddEvent({frames_, ReplayEvent::Kind::Screen, 0, static_cast<float>(width), static_cast<float>(height)});
}

void ReplayRecorder::SceneStarted(platform::Scene& scene) {
    if (!run_) return;
    // Only a scene that starts before any frame is drawn can be the first one; later scenes leave
    // the name alone.
    if (run_->firstScene.empty() && frames_ == 0) run_->firstScene = scene.Name();
    inGame_ = scene.Name() == MainGameLayout::kSceneName;
    if (!inGame_) return;
    ConnectSaveControl(scene);
    const GameMode& mode = assets_.GetGameMode();
    run_->mode = ModeOf(mode);
    // The level and the day are set to 0 where the mode does not use them, so a value left from an
    // earlier selection does not get into the replay.
    run_->level = mode.mode == Mode::Level ? mode.levelSelected : 0;
    run_->day = mode.daily ? mode.dailyDay : 0;
    // Frames before this one stay in the replay: playback goes through the earlier scenes too and
    // uses this number to tell when the game begins.
    run_->gameStart = frames_;
}

void ReplayRecorder::ConnectSaveControl(platform::Scene& scene) {
    platform::SceneObject* object = scene.Find(HudNames::kSaveReplayButton);
    platform::UIButton* button = object ? object->GetComponent<platform::UIButton>() : nullptr;
    if (!button) return;
    // The handler holds this recorder and the button by pointer, so both must be alive whenever it
    // runs. If saving fails the button stays usable for another try; after a success it is
    // disabled.
    button->AddClickHandler([this, button] {
        if (SaveDailyCopy().empty()) return;
        button->interactable = false;
        if (platform::SceneObject* label = button->Owner().FindChild("Label")) {
            if (auto* text = label->GetComponent<platform::UIText>()) text->text = "Replay Saved";
        }
    });
}

std::string ReplayRecorder::SaveDailyCopy() {
    // Finish fills last_, so there is nothing to save until a game has ended, and then only if
    // that latest game was a daily one.
    if (!last_ || last_->mode != ReplayMode::Daily) return {};
    // The name is made of the day and the score, with no check for an existing file as in Write: a
    // second save with the same day and score goes to the same name.
    const std::string file = "daily-" + DailyChallenge::DateText(last_->day) + "-score-" +
                             std::to_string(last_->end.score) + std::string(ReplayFile::kSuffix);
    try {
        platform::FileReplacement(file).Commit(ReplayFile::Encode(*last_));
    } catch (const std::exception& error) {
        platform::Log::Warning(std::string("replay: the day's replay could not be saved: ") + error.what());
        return {};
    }
    platform::Log::Info("replay: the day's replay is saved as " + file);
    if (dailySaved_) dailySaved_(file);
    return file;
}

// run_ must be set; the callers check it first or run after BeginRun.
void ReplayRecorder::AddEvent(ReplayEvent event) {
    run_->events.push_back(event);
}

void ReplayRecorder::FocusChanged(bool hasFocus) {
    if (!run_) return;
    AddEvent({frames_, hasFocus ? ReplayEvent::Kind::FocusGained : ReplayEvent::Kind::FocusLost});
}

void ReplayRecorder::FrameBegan() {
    if (!run_) return;
    // Comes before the input, so a network change precedes the frame's presses in the event list
    // and is recorded even when there is no input object.
    FollowNetwork();
    const platform::Input* input = GetEngine().Get<platform::Input>();
    if (!input) return;
    const std::vector<platform::FedInput>& fed = input->FedThisFrame();
    // A press followed by two moves and a release of one pointer is stored as press, second move,
    // release. A move of another pointer in between keeps both.
    for (std::size_t i = 0; i < fed.size(); ++i) {
        const platform::FedInput& each = fed[i];
        // Moves of one pointer in a row leave only the last one's position.
        if (each.kind == platform::FedInput::Kind::Move && i + 1 < fed.size() &&
            fed[i + 1].kind == platform::FedInput::Kind::Move && fed[i + 1].pointerId == each.pointerId)
            continue;
        ReplayEvent event{frames_,         KindOf(each.kind), each.pointerId,
                          each.position.x, each.position.y,   static_cast<std::int32_t>(each.key)};
        AddEvent(event);
    }
}

void ReplayRecorder::Draw() {
    if (!run_) return;
    // The time is added and the frame counted before the end is tested, so the frame in which play
    // ends is part of the replay.
    run_->AddFrame(GetEngine().Clock().RealFrameTime());
    ++frames_;
    if (inGame_ && view_.PlayEnded()) Finish();
}

void ReplayRecorder::Finish() {
    // Cleared first, so later draws of the same ended game do not write it again.
    inGame_ = false;
    // Copied rather than moved: the run goes on, and a later game's replay again needs everything
    // from the start.
    Replay replay = *run_;
    replay.end = ReplayEndOf(view_, frames_);
    // The digest is asked for at the first finished game and reused afterwards, unless it came
    // back empty.
    if (digest_.empty() && settings_.assetsDigest) digest_ = settings_.assetsDigest();
    replay.assetsDigest = digest_;
    // Kept before writing, so the daily copy can still be saved when the write below fails.
    last_ = std::move(replay);
    lastFile_ = Write(*last_);
}

std::string ReplayRecorder::Write(const Replay& replay) {
    std::string name = FileStem(replay);
    try {
        const std::string bytes = ReplayFile::Encode(replay);
        std::string file = name + std::string(ReplayFile::kSuffix);
        // A name already taken gets "-2", then "-3" and so on, so two games that end within the
        // same second both keep their file.
        for (int n = 2; platform::DataFile::Exists(file); ++n) {
            file = name + "-" + std::to_string(n) + std::string(ReplayFile::kSuffix);
        }
        platform::FileReplacement(file).Commit(bytes);
        // The name holds the wall clock's time, which a run's log leaves out: the same run logs the same.
        platform::Log::Info("replay: the game's replay is written (" + std::to_string(bytes.size()) +
                            " bytes, " + std::to_string(replay.end.frames) + " frames)");
        // Runs after the new file is in place, so that file counts towards the number kept.
        RemoveOldReplays();
        return file;
    } catch (const std::exception& error) {
        platform::Log::Warning(std::string("replay: the game's replay could not be written: ") +
                               error.what());
        return {};
    }
}

void ReplayRecorder::RemoveOldReplays() {
    std::vector<std::filesystem::path> replays;
    std::error_code error;
    const std::filesystem::path folder = platform::DataFolder::Path();
    // With the error argument a folder that cannot be opened gives no entries, and nothing is
    // removed. Daily copies start with "daily-" and are not matched, so they do not count here.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFilePrefix, 0) == 0 && entry.path().extension() == ReplayFile::kSuffix)
            replays.push_back(entry.path());
    }
    if (replays.size() <= static_cast<std::size_t>(kReplaysKept)) return;
    std::sort(replays.begin(), replays.end());
    // Removes from the oldest name on until kReplaysKept are left. If that were 10 with 12 files,
    // i would take 0 and 1 and stop at 2, as 2 + 10 is not below 12. A file that cannot be removed
    // is logged and the rest are still tried.
    for (std::size_t i = 0; i + kReplaysKept < replays.size(); ++i) {
        std::filesystem::remove(replays[i], error);
        if (error)
            platform::Log::Warning("replay: cannot remove " + replays[i].string() + ": " + error.message());
    }
}

}  // namespace volley
