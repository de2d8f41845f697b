/*
 * Checks how a camera turns screen pixels into world units and back, how its view follows the
 * screen's shape, and which camera counts as the main one. Each camera test loads a small scene
 * through the harness, and the build callback hands out pointers to the cameras it made. The
 * screen is a subsystem of the engine, not part of the scene, so a test can install or resize it
 * before or after the load and the camera takes the new size from there.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/Harness.h"

namespace {

using platform::Camera;
using platform::Vec2;

// The expected values in the tables are rounded decimals such as 2.3076923, so an exact comparison
// would fail on rounding alone.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

struct ConversionCase {
    std::string name;
    int width;
    int height;
    Vec2 cameraPosition;
    Vec2 screen;
    Vec2 world;
};

class CameraConversion : public ::testing::TestWithParam<ConversionCase> {};

// Both directions use the same pair of points, so an error in one cannot be hidden by its inverse.
// For firstColumnCentre, pixel 77 of 1080 lies 77 / 1080 * 5.625 = 0.4010417 units from the left
// edge at -2.8125, which gives -2.4114583.
TEST_P(CameraConversion, ScreenAndWorldPointsMatch) {
    const ConversionCase& c = GetParam();
    testing_support::Harness h;
    platform::Screen::Install(h.GetEngine()).SetSize(c.width, c.height);
    Camera* camera = nullptr;
    h.Load("View", [&](platform::Scene& s) {
        auto& object = s.CreateObject("Main Camera");
        object.SetPosition(c.cameraPosition);
        camera = &object.AddComponent<Camera>();
        camera->size = 5.0f;
    });
    ExpectNear(camera->ScreenToWorld(c.screen), c.world);
    ExpectNear(camera->WorldToScreen(c.world), c.screen);
}

// 1080 x 1920 at half-height 5: the view is 5.625 by 10 world units.
// 1080 x 2340: aspect 0.461538, so the view is 4.615385 units wide.
INSTANTIATE_TEST_SUITE_P(
    Portrait, CameraConversion,
    ::testing::Values(ConversionCase{"centre", 1080, 1920, {0, 0}, {540, 960}, {0, 0}},
                      ConversionCase{"bottomLeft", 1080, 1920, {0, 0}, {0, 0}, {-2.8125f, -5}},
                      ConversionCase{"topRight", 1080, 1920, {0, 0}, {1080, 1920}, {2.8125f, 5}},
                      ConversionCase{"firstColumnCentre", 1080, 1920, {0, 0}, {77, 0}, {-2.4114583f, -5}},
                      ConversionCase{"movedCamera", 1080, 1920, {1, -2}, {540, 960}, {1, -2}},
                      ConversionCase{"tallRightEdge", 1080, 2340, {0, 0}, {1080, 2340}, {2.3076923f, 5}},
                      ConversionCase{"tallQuarter", 1080, 2340, {0, 0}, {270, 585}, {-1.1538461f, -2.5f}},
                      ConversionCase{"smallWindow", 540, 960, {0, 0}, {540, 960}, {2.8125f, 5}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(Camera, AspectFollowsTheScreenAndDefaultsToPortrait) {
    testing_support::Harness h;
    Camera* camera = nullptr;
    h.Load("View",
           [&](platform::Scene& s) { camera = &s.CreateObject("Main Camera").AddComponent<Camera>(); });
    // No Screen subsystem: the default 1080 x 1920.
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);
    // 1440 / 2560 is 0.5625 again: the aspect depends on the ratio, not on the pixel count.
    platform::Screen::Install(h.GetEngine()).SetSize(1440, 2560);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);
    // Resizing the installed screen must show at the next call. The height stays 10 and the width
    // becomes 10 * 0.461538.
    h.GetEngine().Get<platform::Screen>()->SetSize(1080, 2340);
    EXPECT_NEAR(camera->Aspect(), 0.461538f, 1e-6f);
    EXPECT_NEAR(camera->ViewRect().Width(), 4.615385f, kTolerance);
    EXPECT_FLOAT_EQ(camera->ViewRect().Height(), 10.0f);
}

TEST(Camera, ScreenSizeBelowOnePixelCountsAsOne) {
    platform::Screen screen;
    screen.SetSize(0, -5);
    EXPECT_EQ(screen.Width(), 1);
    EXPECT_EQ(screen.Height(), 1);
}

// Live means enabled on an active object. The two cameras created before the expected one each
// fail one of those conditions.
TEST(Camera, MainIsTheFirstLiveCamera) {
    testing_support::Harness h;
    Camera* off = nullptr;
    Camera* disabled = nullptr;
    Camera* on = nullptr;
    h.Load("View", [&](platform::Scene& s) {
        auto& a = s.CreateObject("Inactive");
        off = &a.AddComponent<Camera>();
        a.SetActive(false);
        disabled = &s.CreateObject("Disabled").AddComponent<Camera>();
        disabled->SetEnabled(false);
        on = &s.CreateObject("Main Camera").AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::Main(h.Scene()), on);
    // The last camera is still live here, so creation order decides, not which one was switched on
    // last.
    off->Owner().SetActive(true);
    EXPECT_EQ(Camera::Main(h.Scene()), off);
    off->Owner().SetActive(false);
    on->SetEnabled(false);
    EXPECT_EQ(Camera::Main(h.Scene()), nullptr);
}

}  // namespace
