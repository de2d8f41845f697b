/*
 * Prepares the playing back of a recorded run and takes it down again. The constructor reads the
 * file, decodes it and only then makes a scratch folder, which receives the recorded saved game,
 * if there is one. CheckAssets compares the recording's digest with one worked out over an assets
 * folder. Options, SetStartMode and FillStore each hand a part of the decoded replay to the run,
 * and FillStore needs the store to be open already. Refusals leave as StartupError, whose text
 * Refusal turns into a plain reason.
 */
#include "app/ReplaySession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/StartupError.h"
#include "persistence/GameMode.h"
#include "persistence/SaveData.h"
#include "platform/prefs/Preferences.h"
#include "replay/ReplayError.h"
#include "replay/ReplayFile.h"

namespace volley {
namespace {

std::string ReadReplayFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw StartupError("--replay: cannot read " + file.string(), 2);
    std::string bytes;
    char buffer[65536];
    // The last read of a file usually comes up short and fails, yet gcount still tells how many
    // bytes it got. A file of 70000 bytes gives 65536, then 4464 with a failed read, then 0, which
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each buffer, so an oversized file is given up at most one buffer past the
        // limit instead of being loaded whole.
        if (bytes.size() > ReplayFile::kMaxFileBytes) {
            throw StartupError("--replay: " + file.string() + ": the file is too large for a replay", 2);
        }
    }
    if (in.bad()) throw StartupError("--replay: cannot read " + file.string(), 2);
    return bytes;
}

std::filesystem::path MakeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "volley-replay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable and holds the new folder's
    // real path afterwards.
    if (!mkdtemp(pattern.data())) throw StartupError("--replay: cannot make a scratch data folder", 1);
    return pattern;
}

}  // namespace

std::string AssetsDigest(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    // Directory iteration has no fixed order, and the hash depends on order, so the paths are
    // sorted first.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&hash](std::string_view bytes) {
        for (char c : bytes) {
            // Without the cast, a byte from 0x80 up would be sign-extended where char is signed
            // and would change the upper bits of the hash too. The multiplication wraps modulo
            // 2^64, as unsigned arithmetic does.
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001B3ull;
        }
    };
    for (const std::filesystem::path& file : files) {
        // Relative names with forward slashes keep the digest the same wherever the folder lies.
        mix(file.lexically_relative(folder).generic_string());
        // The zero byte parts name from contents: a file "ab" holding "c" must not hash like "a"
        // holding "bc". The length is given because a view made from the literal alone would be
        // empty.
        mix(std::string_view("\0", 1));
        std::ifstream in(file, std::ios::binary);
        mix(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // Sixteen hexadecimal digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

ReplaySession::ReplaySession(const AppOptions& options) : file_(options.replay) {
    const std::string bytes = ReadReplayFile(file_);
    try {
        // CheckPlayable is given the header's own digest here, so the assets are not judged yet;
        // that waits for CheckAssets, which knows the folder.
        header_ = ReplayFile::DecodeHeader(bytes);
        // The version first: a replay of another version may well be of another format inside.
        ReplayFile::CheckPlayable(header_, GameVersion(), header_.assetsDigest);
        replay_ = ReplayFile::Decode(bytes);
    } catch (const ReplayError& error) {
        throw StartupError("--replay: " + file_.string() + ": " + error.what(), 2);
    }
    // Made after everything that can refuse the replay: a constructor that throws runs no
    // destructor, so a folder made earlier would be left behind.
    folder_ = MakeScratchFolder();
    if (!replay_.savedGame.empty()) {
        std::ofstream out(folder_ / SaveData::kSavedGameFile, std::ios::binary);
        out << replay_.savedGame;
    }
}

ReplaySession::~ReplaySession() {
    std::error_code error;
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
}

void ReplaySession::CheckAssets(const std::filesystem::path& folder) const {
    try {
        ReplayFile::CheckPlayable(header_, GameVersion(), AssetsDigest(folder));
    } catch (const ReplayError& error) {
        throw StartupError("--replay: " + file_.string() + ": " + error.what(), 2);
    }
}

AppOptions ReplaySession::Options(const AppOptions& options) const {
    AppOptions played = options;
    played.dataDir = folder_;
    // The run's mode is set as it was (ModeAtStart), not through --mode, which writes to the store.
    played.modeGiven = false;
    played.scene = replay_.firstScene;
    played.autoplay = false;
    played.screenWidth = replay_.screenWidth;
    played.screenHeight = replay_.screenHeight;
    played.screenGiven = true;
    played.physics =
        replay_.solver == 1 ? platform::PhysicsWorld::Solver::Box2D : platform::PhysicsWorld::Solver::Balls;
    played.adverts.platform = static_cast<platform::adnet::RuntimePlatform>(replay_.adPlatform);
    played.adverts.fill = replay_.adFill == 1;
    played.adverts.outcome = static_cast<platform::adnet::ViewerOutcome>(replay_.adOutcome);
    return played;
}

void ReplaySession::SetStartMode(GameMode& mode) const {
    // A daily run is an endless one with the daily flag and its day set, so only Level needs a
    // mode of its own here.
    mode.mode = replay_.startMode == ReplayMode::Level ? Mode::Level : Mode::Endless;
    mode.levelSelected = replay_.startLevel;
    mode.daily = replay_.startMode == ReplayMode::Daily;
    mode.dailyDay = replay_.startDay;
}

void ReplaySession::FillStore() const {
    platform::Preferences* store = SaveData::Store();
    if (!store) return;
    for (const auto& [key, value] : replay_.preferences) store->SetInt(key, value);
}

std::string ReplaySession::Refusal(const std::filesystem::path& file,
                                   const std::filesystem::path& assetsFolder) {
    AppOptions options;
    options.replay = file;
    try {
        // The session is built in full, scratch folder included, and its destructor removes the
        // folder before the function returns.
        const ReplaySession session(options);
        session.CheckAssets(assetsFolder);
        return {};
    } catch (const StartupError& error) {
        const std::string message = error.what();
        const std::string named = "--replay: " + file.string() + ": ";
        // rfind from position 0 tests for a prefix. "--replay: a.vreplay: the file is too large
        // for a replay" loses its start, while "--replay: cannot read a.vreplay" has another form
        // and is returned whole.
        return message.rfind(named, 0) == 0 ? message.substr(named.size()) : message;
    }
}

}  // namespace volley
