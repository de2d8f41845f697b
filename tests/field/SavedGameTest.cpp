// An endless game saved when the app loses focus and resumed by the next run on the same device;
// what is not saved; and a saved-game flag whose file cannot be rebuilt, which starts a new game.
#include <gtest/gtest.h>

#include <fstream>

#include "core/EventManager.h"
#include "field/FieldFixture.h"
#include "persistence/DataHandle.h"
#include "persistence/SaveData.h"
#include "persistence/XmlSerializer.h"
#include "platform/files/DataFolder.h"
#include "support/TempDir.h"

namespace {

using testing_support::GameHarness;
using testing_support::GameHarnessOptions;
using testing_support::TempDir;
using volley::BallSpawner;
using volley::BlockManager;
using volley::BlockSpawner;
using volley::LevelData;

/// The field as the grid holds it: per line, newest first, (column, number or 0 for a pickup, height).
struct FieldItem {
    int column;
    int point;
    float y;
    bool operator==(const FieldItem&) const = default;
};
using FieldState = std::vector<std::vector<FieldItem>>;

FieldState ReadField() {
    FieldState field;
    for (const auto& line : BlockManager::Instance()->lineBlock) {
        auto& items = field.emplace_back();
        for (platform::SceneObject* object : line) {
            const auto* block = object->GetComponent<volley::Block>();
            const int column =
                block ? block->positionInLine : object->GetComponent<volley::ExtraBall>()->positionInLine;
            // Heights to the grid's own precision of a step, since a tween lands on float sums.
            const float y = std::round(object->Position().y * 1000.0f) / 1000.0f;
            items.push_back({column, block ? block->point : 0, y});
        }
    }
    return field;
}

GameHarnessOptions On(const TempDir& folder) {
    GameHarnessOptions options;
    options.dataDir = folder.Path();
    return options;
}

std::filesystem::path SavedFile(const TempDir& folder) {
    return folder / "SavedLevel.xml";
}

/// Plays a few turns of an endless game with the debug turn key, so the field has several lines.
void PlayTurns(GameHarness& game, int turns) {
    for (int i = 0; i < turns; ++i) {
        volley::EventManager::Instance()->QueueEvent(volley::NewTurnEvent{});
        game.StepGameSeconds(1.0);
    }
}

TEST(SavedGame, LosingFocusSavesTheEndlessGameAndTheNextRunResumesIt) {
    TempDir device;
    FieldState saved;
    int score = 0;
    int lineValue = 0;
    int balls = 0;
    {
        GameHarness first(On(device));
        first.LoadMainGame();
        PlayTurns(first, 4);
        BlockManager::Instance()->score = 57;
        BlockSpawner::Instance()->ballPoint += 3;
        BallSpawner::Instance()->AddMoreBall(4);  // an advert's reward: the count is not the line value
        saved = ReadField();
        score = BlockManager::Instance()->score;
        lineValue = BlockSpawner::Instance()->ballPoint;
        balls = BallSpawner::Instance()->numberOfBalls;
        ASSERT_NE(balls, lineValue);
        ASSERT_GE(saved.size(), 4u);
        first.GetEngine().SetFocus(false);
        EXPECT_TRUE(volley::SaveData::isHaveSaveLevel());
        EXPECT_TRUE(std::filesystem::exists(SavedFile(device)));
    }

    GameHarness next(On(device));
    next.LoadMainGame();
    next.Step();
    EXPECT_TRUE(next.LogLines().Contains("load old level"));
    EXPECT_EQ(ReadField(), saved) << "same lines, columns, numbers and heights";
    EXPECT_EQ(BlockManager::Instance()->score, score);
    EXPECT_EQ(BlockSpawner::Instance()->ballPoint, lineValue);
    EXPECT_EQ(BallSpawner::Instance()->numberOfBalls, balls) << "the balls earned are kept";
    EXPECT_EQ(BlockSpawner::Instance()->lineAmount, static_cast<int>(saved.size()));
    EXPECT_TRUE(volley::SaveData::isHaveSaveLevel()) << "resuming keeps the flag until the game ends";
}

TEST(SavedGame, ASavedRecordWithoutLinesStartsAFreshLineOnTheRestoredValues) {
    TempDir device;
    {
        GameHarness first(On(device));
        first.LoadMainGame();
        LevelData record;
        record.userPoint = 40;
        record.amountBalls = 9;
        volley::SaveData::SaveLevel(record);
        volley::SaveData::AddSaveLevel();
    }
    GameHarness next(On(device));
    next.LoadMainGame();
    next.Step();
    EXPECT_EQ(BlockManager::Instance()->score, 40);
    EXPECT_EQ(BallSpawner::Instance()->numberOfBalls, 9);
    EXPECT_EQ(BlockSpawner::Instance()->ballPoint, 10) << "the fresh line adds its step";
    EXPECT_EQ(BlockManager::Instance()->GetTotalLine(), 1);
}

struct NoSaveCase {
    const char* name;
    bool levelMode;
    bool gameOver;
};

class NothingSavedTest : public ::testing::TestWithParam<NoSaveCase> {};

TEST_P(NothingSavedTest, LosingFocusWritesNothing) {
    GameHarness game;
    if (GetParam().levelMode) {
        game.Assets().GetGameMode().mode = volley::Mode::Level;
        game.Assets().GetGameMode().levelSelected = 1;
    }
    game.LoadMainGame();
    PlayTurns(game, 2);
    if (GetParam().gameOver) {
        volley::EventManager::Instance()->QueueEvent(volley::GameOverEvent{});
        game.Step();
    }
    game.GetEngine().SetFocus(false);
    EXPECT_FALSE(volley::SaveData::isHaveSaveLevel());
    EXPECT_FALSE(std::filesystem::exists(game.DataDir() / "SavedLevel.xml"));
}

INSTANTIATE_TEST_SUITE_P(Games, NothingSavedTest,
                         ::testing::Values(NoSaveCase{"LevelMode", true, false},
                                           NoSaveCase{"AfterGameOver", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedGame, TheEndOfTheGameRemovesTheSavedFlag) {
    GameHarness game;
    game.LoadMainGame();
    game.Step();
    game.GetEngine().SetFocus(false);
    ASSERT_TRUE(volley::SaveData::isHaveSaveLevel());
    volley::EventManager::Instance()->QueueEvent(volley::GameOverEvent{});
    game.Step();
    EXPECT_FALSE(volley::SaveData::isHaveSaveLevel());
}

// --- A saved-game flag whose file cannot be rebuilt -----------------------------------------

struct DamagedCase {
    const char* name;
    const char* content;  // nullptr: no file at all
    const char* reason;
};

std::string RecordText(int column, int point, int lineValue = 6, int balls = 11) {
    LevelData record;
    record.userPoint = 5;
    record.amountBalls = lineValue;
    record.numberOfBalls = balls;
    record.lines = {{{volley::PoolID::Block, 2, 4}}, {{volley::PoolID::Block, column, point}}};
    return volley::XmlSerializer::Serialize(record);
}

class DamagedSaveTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSaveTest, StartsANewGameClearsTheFlagAndSaysWhy) {
    TempDir device;
    {
        GameHarness first(On(device));
        volley::SaveData::AddSaveLevel();
    }
    if (GetParam().content) std::ofstream(SavedFile(device), std::ios::binary) << GetParam().content;

    GameHarness next(On(device));
    next.LoadMainGame();
    next.Step();
    EXPECT_EQ(next.LogLines().CountPrefix("the saved game cannot be resumed ("), 1);
    EXPECT_EQ(
        next.LogLines().CountPrefix(std::string("the saved game cannot be resumed (") + GetParam().reason), 1)
        << "the reason is named";
    EXPECT_FALSE(volley::SaveData::isHaveSaveLevel());
    // A whole new game: one fresh line, nothing of the record applied.
    EXPECT_EQ(BlockManager::Instance()->GetTotalLine(), 1);
    EXPECT_EQ(BlockManager::Instance()->score, 0);
    EXPECT_EQ(BlockSpawner::Instance()->ballPoint, 1);
    EXPECT_EQ(BlockSpawner::Instance()->lineAmount, 1);
}

const std::string kColumnOutside = RecordText(7, 3);
const std::string kNegativeColumn = RecordText(-1, 3);
const std::string kBlockAtZero = RecordText(3, 0);
const std::string kLineValueZero = RecordText(3, 3, 0);
const std::string kNegativeLineValue = RecordText(3, 3, -5);
const std::string kEndlessVolley = RecordText(3, 3, 6, 2147483647);
// A line value of 6: the launcher's 10 and 100 a line for 7 lines is 710.
const std::string kJustBeyondReach = RecordText(3, 3, 6, 711);
/// A whole record with a second <userPoint>: which one is the score?
std::string WithSecondScore() {
    std::string text = RecordText(3, 3);
    const std::string element = "<userPoint>5</userPoint>";
    const size_t at = text.find(element);
    return at == std::string::npos ? text : text.insert(at, "<userPoint>900</userPoint>\n  ");
}
const std::string kSecondScore = WithSecondScore();

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSaveTest,
    ::testing::Values(
        DamagedCase{"Missing", nullptr, ""}, DamagedCase{"Empty", "", ""},
        DamagedCase{"Truncated", "<?xml version=\"1.0\"?>\n<LevelData>\n  <lines>\n    <Arr", ""},
        DamagedCase{"NotXml", "\x01\x02garbage", ""},
        DamagedCase{"ColumnOutside", kColumnOutside.c_str(), "column 7 is outside the field"},
        DamagedCase{"NegativeColumn", kNegativeColumn.c_str(), "column -1 is outside the field"},
        DamagedCase{"BlockAtZero", kBlockAtZero.c_str(), "a block has the number 0"},
        // Resumed, either would leave the launcher without a ball: no turn would end.
        DamagedCase{"LineValueZero", kLineValueZero.c_str(), "the line value is 0"},
        DamagedCase{"NegativeLineValue", kNegativeLineValue.c_str(), "the line value is -5"},
        // Resumed, it would launch a ball every 0.1 s for seven years.
        DamagedCase{"EndlessVolley", kEndlessVolley.c_str(), "the ball count is 2147483647"},
        DamagedCase{"JustBeyondReach", kJustBeyondReach.c_str(), "the ball count is 711"},
        DamagedCase{"SecondScore", kSecondScore.c_str(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The ball count of a resumed game ---------------------------------------------------------

struct BallCountCase {
    const char* name;
    /// The file's <numberOfBalls> text; nullptr: a file of an older writer, without the element.
    const char* savedCount;
    int balls;
};

/// The text of a saved game of one line with the line value 12, in the layout the game writes.
std::string SavedGameText(const char* savedCount) {
    LevelData record;
    record.userPoint = 30;
    record.amountBalls = 12;
    record.lines = {{{volley::PoolID::Block, 1, 12}, {volley::PoolID::ExtraBall, 4, 0}}};
    std::string text = volley::XmlSerializer::Serialize(record);
    const std::string element = "  <numberOfBalls>0</numberOfBalls>\n";
    const size_t at = text.find(element);
    EXPECT_NE(at, std::string::npos) << text;
    const std::string replacement =
        savedCount ? "  <numberOfBalls>" + std::string(savedCount) + "</numberOfBalls>\n" : "";
    return text.replace(at, element.size(), replacement);
}

class ResumedBallCountTest : public ::testing::TestWithParam<BallCountCase> {};

TEST_P(ResumedBallCountTest, TheSavedCountWhenItHasOneElseTheLineValue) {
    TempDir device;
    {
        GameHarness first(On(device));
        volley::SaveData::AddSaveLevel();
    }
    std::ofstream(SavedFile(device), std::ios::binary) << SavedGameText(GetParam().savedCount);

    GameHarness next(On(device));
    next.LoadMainGame();
    next.Step();
    EXPECT_TRUE(next.LogLines().Contains("load old level"));
    EXPECT_EQ(next.LogLines().CountPrefix("the saved game cannot be resumed"), 0);
    EXPECT_EQ(BallSpawner::Instance()->numberOfBalls, GetParam().balls);
    EXPECT_EQ(BlockSpawner::Instance()->ballPoint, 12) << "the line value is the saved one either way";
    EXPECT_EQ(BlockManager::Instance()->GetTotalLine(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, ResumedBallCountTest,
                         ::testing::Values(BallCountCase{"OlderFileWithoutTheCount", nullptr, 12},
                                           BallCountCase{"SavedCount", "19", 19},
                                           BallCountCase{"SavedCountOfOne", "1", 1},
                                           // The most a line value of 12 allows: 10 + 13 x 100.
                                           BallCountCase{"TheMostThatLineValueAllows", "1310", 1310},
                                           BallCountCase{"SavedCountZero", "0", 12},
                                           BallCountCase{"NegativeSavedCount", "-7", 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedGame, TheSaveCarriesTheLaunchersCountBesideTheLineValue) {
    // 19 balls on a line value of 12: a character with a ball bonus and an advert's ball.
    TempDir device;
    GameHarness game(On(device));
    game.LoadMainGame();
    game.Step();
    BlockSpawner::Instance()->ballPoint = 12;
    BallSpawner::Instance()->numberOfBalls = 19;
    game.GetEngine().SetFocus(false);
    const LevelData read = volley::DataHandle::Instance()->LoadData<LevelData>("SavedLevel");
    EXPECT_EQ(read.amountBalls, 12);
    EXPECT_EQ(read.numberOfBalls, 19);
}

}  // namespace
