// The list of balls in flight: launch order kept through landings in any order, each ball taken
// off once, and the slots closed up without losing a ball or its order.
#include "balls/BallsInFlight.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "balls/Ball.h"

namespace {

using volley::Ball;
using volley::BallsInFlight;

class BallsInFlightTest : public ::testing::Test {
protected:
    static constexpr int kBalls = 200;

    void LaunchAll() {
        for (Ball& ball : balls_) list_.push_back(&ball);
    }
    /// What the list reads as, walked.
    std::vector<Ball*> Walked() const { return {list_.begin(), list_.end()}; }
    /// The balls left of `balls_` after taking off those where `landed(i)`, in launch order.
    template <class Landed>
    std::vector<Ball*> Left(Landed landed) {
        std::vector<Ball*> left;
        for (int i = 0; i < kBalls; ++i) {
            if (!landed(i)) left.push_back(&balls_[static_cast<std::size_t>(i)]);
        }
        return left;
    }

    std::array<Ball, kBalls> balls_;
    BallsInFlight list_;
};

TEST_F(BallsInFlightTest, LandingsInAnyOrderKeepTheOthersInLaunchOrder) {
    struct Case {
        const char* name;
        bool (*landed)(int);
    };
    const Case cases[] = {
        {"the earliest half", [](int i) { return i < kBalls / 2; }},
        {"the latest half", [](int i) { return i >= kBalls / 2; }},
        {"every other one", [](int i) { return i % 2 == 0; }},
        {"all but the last", [](int i) { return i != kBalls - 1; }},
        {"all but the first", [](int i) { return i != 0; }},
        {"every one", [](int) { return true; }},
    };
    for (const Case& c : cases) {
        list_.clear();
        LaunchAll();
        // Landed from the latest to the earliest, so that the head moves last.
        for (int i = kBalls - 1; i >= 0; --i) {
            if (c.landed(i)) {
                EXPECT_TRUE(list_.Remove(balls_[static_cast<std::size_t>(i)])) << c.name << " " << i;
            }
        }
        const std::vector<Ball*> left = Left(c.landed);
        EXPECT_EQ(Walked(), left) << c.name;
        EXPECT_EQ(static_cast<std::vector<Ball*>>(list_), left) << c.name;
        ASSERT_EQ(list_.size(), left.size()) << c.name;
        EXPECT_EQ(list_.empty(), left.empty()) << c.name;
        for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(list_[i], left[i]) << c.name << " " << i;
        if (!left.empty()) {
            EXPECT_EQ(list_.front(), left.front()) << c.name;
        }
    }
}

TEST_F(BallsInFlightTest, ABallIsTakenOffOnceAndOnlyFromTheListItIsOn) {
    LaunchAll();
    BallsInFlight other;
    other.push_back(&balls_[3]);
    EXPECT_TRUE(list_.Remove(balls_[5]));
    EXPECT_FALSE(list_.Remove(balls_[5]));
    EXPECT_FALSE(list_.Contains(balls_[5]));
    // balls_[3] holds its slot on `other` (0), which on this list is balls_[0]'s.
    EXPECT_TRUE(list_.Contains(balls_[3]));
    EXPECT_TRUE(list_.Contains(balls_[0]));
    Ball stranger;
    EXPECT_FALSE(list_.Contains(stranger));
    EXPECT_FALSE(list_.Remove(stranger));
    EXPECT_EQ(list_.size(), static_cast<std::size_t>(kBalls - 1));
    EXPECT_TRUE(other.Remove(balls_[3]));
    EXPECT_TRUE(other.empty());
}

TEST_F(BallsInFlightTest, RelaunchesThroughManyLandingsKeepEveryBallInOrder) {
    // A late game: balls land from anywhere in the list and are launched again at its end, many
    // times over, so that the slots are closed up again and again.
    std::vector<Ball*> expected;
    for (Ball& ball : balls_) {
        list_.push_back(&ball);
        expected.push_back(&ball);
    }
    unsigned seed = 12345;
    for (int round = 0; round < 5000; ++round) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t at = (seed >> 8) % expected.size();
        Ball* landed = expected[at];
        ASSERT_TRUE(list_.Remove(*landed)) << round;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        if (round % 3 != 0) {
            list_.push_back(landed);
            expected.push_back(landed);
        }
        if (expected.empty()) {
            for (Ball& ball : balls_) {
                list_.push_back(&ball);
                expected.push_back(&ball);
            }
        }
        ASSERT_EQ(list_.size(), expected.size()) << round;
        ASSERT_EQ(list_.front(), expected.front()) << round;
    }
    EXPECT_EQ(Walked(), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list_[i], expected[i]) << i;
}

}  // namespace
