/*
 * Checks how pointer and key events sent between frames turn into the state a frame reads. Most
 * tests drive an Input directly: they send events, call FrameBegan to make those events the
 * current frame's, then read the result. A further FrameBegan with no new events clears the edges
 * but keeps the held state and the position. The last test sends its events to an Input installed
 * in an engine and lets the harness steps advance the frames, so a component does the reading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "support/Harness.h"

namespace {

using platform::Input;
using platform::Key;
using platform::Vec2;

// One table row: `feed` sends its events before a single FrameBegan, and the remaining fields are
// the readings expected after it. `name` becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct PointerCase {
    std::string name;
    std::function<void(Input&)> feed;
    bool pressed;
    bool held;
    bool released;
    Vec2 position;
};

class InputEdges : public ::testing::TestWithParam<PointerCase> {};

TEST_P(InputEdges, OneFrameOfEventsGivesTheseEdges) {
    const PointerCase& c = GetParam();
    Input input;
    c.feed(input);
    input.FrameBegan();
    EXPECT_EQ(input.PointerPressed(), c.pressed);
    EXPECT_EQ(input.PointerHeld(), c.held);
    EXPECT_EQ(input.PointerReleased(), c.released);
    EXPECT_EQ(input.PointerPosition(), c.position);
}

// Pressed, held and released are not exclusive: each tells whether that state occurred at some
// point in the frame. A release without a press changes nothing, not even the position, while a
// move without a press does set the position.
INSTANTIATE_TEST_SUITE_P(
    Pointer, InputEdges,
    ::testing::Values(
        PointerCase{"nothing", [](Input&) {}, false, false, false, {0, 0}},
        PointerCase{"press", [](Input& i) { i.PointerDown(10, 20); }, true, true, false, {10, 20}},
        PointerCase{"pressAndReleaseInOneFrame",
                    [](Input& i) {
                        // A tap shorter than a frame must not be lost, so all three flags read
                        // true. The position is that of the last event, {35, 45}, not of the
                        // press.
                        i.PointerDown(10, 20);
                        i.PointerMove(30, 40);
                        i.PointerUp(35, 45);
                    },
                    true,
                    true,
                    true,
                    {35, 45}},
        PointerCase{"tapThenPressAgain",
                    [](Input& i) {
                        i.PointerDown(1, 1);
                        i.PointerUp(1, 1);
                        // The pointer ends the frame down, yet the release of the first tap still
                        // shows.
                        i.PointerDown(5, 5);
                    },
                    true,
                    true,
                    true,
                    {5, 5}},
        PointerCase{
            "upWithoutDownIsIgnored", [](Input& i) { i.PointerUp(7, 7); }, false, false, false, {0, 0}},
        PointerCase{"mouseHoverMovesThePosition",
                    [](Input& i) { i.PointerMove(300, 400); },
                    false,
                    false,
                    false,
                    {300, 400}}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

TEST(Input, EdgesLastOneFrameAndHeldLastsUntilTheRelease) {
    Input input;
    input.PointerDown(100, 200);
    input.FrameBegan();
    EXPECT_TRUE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());

    // Nothing was sent since the last frame, so the press edge goes while the hold carries over.
    input.FrameBegan();
    EXPECT_FALSE(input.PointerPressed());
    EXPECT_TRUE(input.PointerHeld());

    input.PointerMove(150, 260);
    input.FrameBegan();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vec2{150, 260}));

    // The press came in an earlier frame, so held is already false in the frame of the release,
    // unlike a tap that starts and ends in one frame.
    input.PointerUp(155, 265);
    input.FrameBegan();
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());

    input.FrameBegan();
    EXPECT_FALSE(input.PointerReleased());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vec2{155, 265}));
}

// The move adds no entry of its own and does not alter the press already recorded: Down stays at
// {1, 2} although the pointer ends at {5, 6}.
TEST(Input, PointerEventsKeepTheOrderAndPositionOfEachEdge) {
    Input input;
    input.PointerDown(1, 2);
    input.PointerMove(3, 4);
    input.PointerUp(5, 6);
    input.FrameBegan();
    // An ASSERT, because the indexing below needs both entries to exist.
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    EXPECT_EQ(input.PointerEvents()[0].kind, platform::PointerEventKind::Down);
    EXPECT_EQ(input.PointerEvents()[0].position, (Vec2{1, 2}));
    EXPECT_EQ(input.PointerEvents()[1].kind, platform::PointerEventKind::Up);
    EXPECT_EQ(input.PointerEvents()[1].position, (Vec2{5, 6}));
    input.FrameBegan();
    EXPECT_TRUE(input.PointerEvents().empty());
}

// The third argument tells the pointers apart. With multi-touch left at its default, pointer 2 is
// not counted, does not move the position and causes no release edge.
TEST(Input, ASecondFingerNeverBecomesThePrimaryPointer) {
    Input input;
    input.PointerDown(10, 10, 1);
    input.PointerDown(500, 500, 2);
    input.PointerMove(600, 600, 2);
    input.FrameBegan();
    EXPECT_EQ(input.PointersDown(), 1);
    EXPECT_EQ(input.PointerPosition(), (Vec2{10, 10}));

    input.PointerUp(600, 600, 2);
    input.FrameBegan();
    EXPECT_FALSE(input.PointerReleased());
    EXPECT_TRUE(input.PointerHeld());

    input.PointerUp(12, 12, 1);
    input.FrameBegan();
    EXPECT_TRUE(input.PointerReleased());
}

TEST(Input, MultiTouchCountsTheOtherFingersButKeepsOnePrimary) {
    Input input;
    input.SetMultiTouchEnabled(true);
    input.PointerDown(10, 10, 1);
    input.PointerDown(500, 500, 2);
    input.FrameBegan();
    EXPECT_EQ(input.PointersDown(), 2);
    EXPECT_EQ(input.PointerPosition(), (Vec2{10, 10}));

    // The primary pointer lifts while pointer 2 stays down: one pointer is still counted, but it
    // does not take over as primary, so held turns false.
    input.PointerUp(10, 10, 1);
    input.FrameBegan();
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_EQ(input.PointersDown(), 1);
    EXPECT_FALSE(input.PointerHeld());
}

TEST(Input, KeysReadReleasedInTheFrameOfTheirReleaseOnly) {
    Input input;
    // No press is sent first: a key's release counts by itself, unlike a pointer's.
    input.KeyUp(Key::S);
    input.KeyUp(Key::Space);
    input.FrameBegan();
    EXPECT_TRUE(input.KeyReleased(Key::S));
    EXPECT_TRUE(input.KeyReleased(Key::Space));
    EXPECT_FALSE(input.KeyReleased(Key::W));
    EXPECT_FALSE(input.KeyReleased(Key::X));
    EXPECT_FALSE(input.KeyReleased(Key::Escape));
    input.FrameBegan();
    EXPECT_FALSE(input.KeyReleased(Key::S));
}

/// Records what a component sees of the pointer in its physics and frame steps.
class PointerProbe : public platform::ComponentOf<PointerProbe> {
public:
    std::vector<std::string> seen;

protected:
    // Adds one entry per frame, with a letter for each flag that is set and a dash otherwise, so a
    // press that is still down gives "PH-". Input has to be installed in the engine before the
    // first frame.
    void Frame() override {
        const Input* input = GetEngine().Get<Input>();
        std::string s;
        s += input->PointerPressed() ? "P" : "-";
        s += input->PointerHeld() ? "H" : "-";
        s += input->PointerReleased() ? "R" : "-";
        seen.push_back(s);
    }
};

TEST(Input, ComponentsSeeTheEdgesThroughTheirEngine) {
    testing_support::Harness h;
    Input& input = Input::Install(h.GetEngine());
    // Installing again hands back the same Input, so events sent through `input` reach what the
    // component reads.
    EXPECT_EQ(&Input::Install(h.GetEngine()), &input);
    PointerProbe* probe = nullptr;
    h.Load("Probe",
           [&](platform::Scene& s) { probe = &s.CreateObject("Probe").AddComponent<PointerProbe>(); });

    h.Step();
    input.PointerDown(1, 1);
    h.Step();
    h.Step();
    input.PointerUp(1, 1);
    h.Step();
    input.PointerDown(2, 2);
    input.PointerUp(2, 2);
    h.Step();
    // One entry for each of the five steps: idle, press, hold, release, then a whole tap within
    // one frame.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"---", "PH-", "-H-", "--R", "PHR"}));
}

}  // namespace
