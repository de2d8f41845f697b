#pragma once
// Parts that several screens build alike: the strip of a top bar under the banner, the sound
// button with its two pictures and the gem counter.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "screens/WidgetKit.h"

namespace platform {
class Scene;
class SceneObject;
class UIButton;
class UIText;
}  // namespace platform

namespace volley {

/// A screen's layout lacks a part that its table of names promises; what() names the screen and
/// the part. Thrown while the scene is built, so a layout change that drops or renames a part
/// fails at once instead of leaving a control that tests and the bot can no longer find.
class MissingPartError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Checks that every name of `names` is an object of `scene` (active or not); throws
/// MissingPartError for the first that is not: "<screen> has no part named \"<name>\"".
void RequireParts(const platform::Scene& scene, std::string_view screen,
                  std::initializer_list<std::string_view> names);

/// The reference height of every screen's top bar.
inline constexpr float kTopBarHeight = 122.0f;
/// The gap between a screen's edge and its controls, reference units.
inline constexpr float kScreenMargin = 24.0f;

/// A translucent strip across the top of `canvas`, under the banner, `kTopBarHeight` high; the
/// screen's top controls go on it. It is no pointer target.
platform::SceneObject& BuildTopBar(platform::Scene& scene, platform::SceneObject& canvas);

/// The sound button: the speaker picture of the stored setting, and a press switches the sound.
platform::UIButton& BuildSoundButton(platform::Scene& scene, platform::SceneObject& parent,
                                     const std::string& name, const kit::Placement& at);

/// A button that shows the gem balance beside the gem icon, with a "+" that offers more; returns
/// the button (the value's label is its child "Gems" > "Value").
platform::UIButton& BuildGemCounter(platform::Scene& scene, platform::SceneObject& parent,
                                    const std::string& name, const kit::Placement& at,
                                    platform::UIText*& value);

}  // namespace volley
