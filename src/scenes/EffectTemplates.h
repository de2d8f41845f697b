#pragma once
// The decorative effects as the scenes author them: the packaged all-clear fireworks, the item
// effects that fall over the menus, and the bursts that make hits on the field felt.

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace volley {

/// Name of the packaged all-clear effect, as the line spawner loads it.
inline constexpr const char* kAllClearEffectName = "Effect/AllClearEffect";
/// The fireworks of the all-clear effect, lit in this order half a second apart.
inline constexpr int kAllClearFireworks = 6;
/// Seconds after its start at which a copy of the all-clear effect removes itself: the last
/// firework lights at 3 s and its sparks are gone 1.4 s later.
inline constexpr float kAllClearLifetime = 4.5f;
/// Seconds an item effect takes to fall through the view and remove itself.
inline constexpr float kItemEffectLifetime = 7.0f;

/// The feel of the field in the game scene: blocks flash and squash when hit and burst into chips
/// when they break, pickups pulse and pop, and a ball rests at the launch point between volleys.
/// Adds to the block and pickup templates what they need and to the scene the bursts they share.
void AddFieldFeel(platform::Scene& scene, platform::SceneObject& blockTemplate,
                  platform::SceneObject& pickupTemplate, platform::SceneObject& launchPoint,
                  platform::SceneObject& ballTemplate);

/// Packages "Effect/AllClearEffect" (safe to call again: it replaces the same builder).
void RegisterEffectTemplates();

/// Adds to `scene` the item-effect templates (falling gems, stars and balls) and an object
/// "EffectManager" that drops one of them every six seconds. For the menu screens. Returns the
/// manager's object.
platform::SceneObject& AddItemEffects(platform::Scene& scene);

}  // namespace volley
