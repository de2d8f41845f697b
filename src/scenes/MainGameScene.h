#pragma once
// The play scene, "MainGame": the field, the launcher and the aim, built in code.
//
// World layout (the camera shows 10 units of height, y from -5 to 5; at the 1080 x 1920 reference
// screen the view is 5.625 units wide, seven columns of 0.8036):
//   ceiling (inner edge)  3.9      new lines appear at 3.45 (above the ceiling: the advert banner
//                                  and the HUD's top bar)
//   last line            -2.8      a line that reaches it is one turn from the dead line
//   dead line            -3.6      a block that reaches it ends the game
//   floor (collector)    -4.2      balls come to rest on it; they leave from -4.08

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace volley {

struct GameServices;
class ConfigAssets;

struct MainGameLayout {
    static constexpr const char* kSceneName = "MainGame";
    static constexpr float kCameraHalfHeight = 5.0f;
    static constexpr float kCeilingY = 3.9f;
    static constexpr float kSpawnY = 3.45f;
    static constexpr float kLastLineY = -2.8f;
    static constexpr float kDeadLineY = -3.6f;
    static constexpr float kFloorY = -4.2f;
    static constexpr float kLaunchY = -4.08f;
    static constexpr float kBallRadius = 0.1f;
    /// The label of the balls of a volley still to leave, beside the launch point.
    static constexpr const char* kToLaunchName = "ToLaunch";
    static constexpr int kBallSpeed = 12;
    static constexpr float kPickupRadius = 0.23f;
    /// The block's collider leaves a seam narrower than a ball between neighbours.
    static constexpr float kBlockColliderFraction = 0.96f;
    static constexpr int kPooledBlocks = 70;
    static constexpr int kPooledPickups = 12;
};

void BuildMainGame(platform::Scene& scene, GameServices& services);

/// The object templates of the field and the volley, as the game scene authors them (tests build
/// scenes of their own from them).
platform::SceneObject& BuildBlockTemplate(platform::Scene& scene);
platform::SceneObject& BuildPickupTemplate(platform::Scene& scene);
platform::SceneObject& BuildBallTemplate(platform::Scene& scene, ConfigAssets& assets);

}  // namespace volley
