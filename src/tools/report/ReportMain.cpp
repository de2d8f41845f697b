// volley_report: plays every level (and the endless mode) with many seeds through the game's bot,
// each game a headless run of the game's binary, several at once, and writes the report:
// levels.md and levels.csv (a row per level) and levels.png (the curve). The same seeds and build
// give the same report whatever the number of games at once.
//   volley_report --out report/ [--seeds 1-20] [--levels 1-31] [--jobs N] [--player-pace]

#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "persistence/ConfigAssets.h"
#include "platform/render/PngWriter.h"
#include "tools/report/CurvePainter.h"
#include "tools/report/GameRunner.h"
#include "tools/report/LevelTable.h"
#include "tools/report/ProgressLine.h"
#include "tools/report/ReportOptions.h"

#ifndef VOLLEY_ASSETS_DIR
#define VOLLEY_ASSETS_DIR "assets"
#endif

namespace {

namespace fs = std::filesystem;
using volley_tools::ReportOptions;

int Fail(const std::string& message) {
    std::cerr << "volley_report: " << message << "\n";
    return 1;
}

/// The cores this process may run on (taskset narrows them).
int CoresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(CPU_COUNT(&set), 1);
}

fs::path BinaryOf(const ReportOptions& options) {
    if (!options.binary.empty()) return options.binary;
    return fs::read_symlink("/proc/self/exe").parent_path() / "volley";
}

/// The number of levels that the authored data holds (entry 0 of the design is not a level).
int AuthoredLevels(const fs::path& assets) {
    volley::ConfigAssets config(assets / "config");
    return static_cast<int>(config.GetLevelDesign().list.size()) - 1;
}

std::string Conditions(const ReportOptions& options) {
    std::ostringstream text;
    text << "seeds " << options.firstSeed << " to " << options.lastSeed << ", ";
    if (options.lookahead) text << "the lookahead bot (each shot played out on a copy of the game first), ";
    if (options.pace > 0.0) {
        text << "a player's pace (the bot waits " << options.pace << " s of game time before each shot)";
    } else {
        text << "the bot's own pace (no wait before a shot)";
    }
    text << ", adverts "
         << (options.adFill == "never" ? "never fill (a player who never watches one)"
                                       : "always fill (the bot takes every offer)");
    return text.str();
}

std::string Caption(const ReportOptions& options) {
    std::ostringstream text;
    text << "seeds " << options.firstSeed << "-" << options.lastSeed << ", ";
    if (options.lookahead) text << "lookahead bot, ";
    if (options.pace > 0.0) {
        text << options.pace << " s before each shot";
    } else {
        text << "the bot's own pace";
    }
    text << ", adverts " << options.adFill << " fill";
    return text.str();
}

/// Writes `bytes` to `path` through a file beside it, so that a failed write leaves no half file.
void WriteFile(const fs::path& path, const std::string& bytes) {
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, path);
}

/// A folder of its own for the games' data, under the system's temporary folder.
fs::path MakeWorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "volley_report.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

int Report(const ReportOptions& options) {
    const fs::path assets = options.assets.empty() ? fs::path(VOLLEY_ASSETS_DIR) : options.assets;
    const int authored = AuthoredLevels(assets);
    const int lastLevel = options.lastLevel == 0 ? authored : options.lastLevel;
    if (lastLevel > authored) {
        Fail("--levels: the authored levels are 1 to " + std::to_string(authored));
        return 2;
    }
    const fs::path binary = BinaryOf(options);
    if (access(binary.c_str(), X_OK) != 0)
        return Fail("cannot run the game's binary " + binary.string() + " (--binary names another)");
    fs::create_directories(options.out);

    std::vector<std::string> common = {"--ad-fill", options.adFill};
    if (options.pace > 0.0) {
        std::ostringstream pace;
        pace << options.pace;
        common.insert(common.end(), {"--bot-pace", pace.str()});
    }
    if (options.lookahead) common.insert(common.end(), {"--bot", "lookahead"});
    if (!options.assets.empty()) common.insert(common.end(), {"--assets", options.assets.string()});

    const std::vector<volley_tools::PlannedGame> games = options.Games(authored);
    const int jobs = options.jobs > 0 ? options.jobs : CoresAvailable();
    const fs::path work = MakeWorkFolder();
    const auto start = std::chrono::steady_clock::now();
    volley_tools::ProgressLine progress(std::cerr, isatty(STDERR_FILENO) != 0);
    std::vector<volley_tools::GameOutcome> outcomes;
    try {
        outcomes =
            volley_tools::GameRunner(binary, common, work).Run(games, jobs, [&progress](int done, int total) {
                progress.Update(done, total);
            });
    } catch (const std::exception& error) {
        progress.Finish();
        return Fail(std::string(error.what()) + " (the games' folders are kept in " + work.string() + ")");
    }
    progress.Finish();
    fs::remove_all(work);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const volley_tools::LevelTable table(games, outcomes);
    const platform::Image picture = volley_tools::CurvePainter::Paint(table.Rows(), Caption(options));
    const std::vector<std::uint8_t> png = platform::PngWriter::Encode(picture);
    WriteFile(options.out / "levels.md",
              table.Markdown(options.CommandLine(authored), Conditions(options), authored));
    WriteFile(options.out / "levels.csv", table.Csv());
    WriteFile(options.out / "levels.png", std::string(png.begin(), png.end()));

    char figure[128];
    std::snprintf(figure, sizeof figure, "%zu games in %.1f s, %d at once", games.size(), seconds, jobs);
    std::cout << figure << ": " << (options.out / "levels.md").string() << ", levels.csv, levels.png\n";
    for (const volley_tools::CurveCheck& check : table.Checks(authored)) {
        std::cout << (check.holds ? "  holds:  " : "  BROKEN: ") << check.rule << " (" << check.detail
                  << ")\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const volley_tools::ReportParse parsed = volley_tools::ParseReportOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    try {
        return Report(*parsed.options);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}
