#pragma once
// The widgets every screen of the game is built from (panel over a dim, button with label and icon,
// tab, star, counter with icon, notification popup), so that the HUD, its popups, the menus and the shop
// look like one game. Everything is laid out in the 1080 x 1920 reference of the UI canvas and
// pinned to an edge or the centre of its parent, so taller and wider screens keep every control on
// screen. The builders only make scene objects; what a control does is bound by the screen.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/TextAlignment.h"

namespace platform {
class Scene;
class SceneObject;
class UIButton;
class UICanvas;
class UIImage;
class UIText;
}  // namespace platform

namespace volley::kit {

/// The game's colours. Labels on a colour keep a contrast of at least 4.5:1 with it.
struct Palette {
    /// The field behind the blocks (the camera's background).
    static constexpr platform::Color kField{0.07f, 0.08f, 0.13f, 1.0f};
    /// Panels and popups: a slate lighter than the field.
    static constexpr platform::Color kPanel{0.17f, 0.20f, 0.29f, 1.0f};
    /// The 60 % dim laid over the field under a panel.
    static constexpr platform::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
    /// Ordinary buttons.
    static constexpr platform::Color kButton{0.27f, 0.32f, 0.45f, 1.0f};
    /// The one colour of the main action of a screen (a warm yellow, the third block tier).
    static constexpr platform::Color kAccent{0.96f, 0.77f, 0.24f, 1.0f};
    /// Text on panels, ordinary buttons and the field.
    static constexpr platform::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
    /// Text on the accent colour.
    static constexpr platform::Color kTextOnAccent{0.07f, 0.08f, 0.13f, 1.0f};
    /// Secondary text (captions such as "BEST").
    static constexpr platform::Color kTextDim{0.78f, 0.82f, 0.90f, 1.0f};
    /// Gems (the pickup's green).
    static constexpr platform::Color kGem{0.38f, 0.93f, 0.45f, 1.0f};
};

/// Text heights in reference units (DejaVu Sans Bold).
struct TypeSize {
    static constexpr float kTitle = 96.0f;
    static constexpr float kHeading = 64.0f;
    static constexpr float kBody = 44.0f;
    static constexpr float kSmall = 32.0f;
};

/// The smallest height and width of a touch target, in reference units: a phone's screen is about
/// 390 CSS pixels across, and a finger wants 44 of them (122 units).
inline constexpr float kMinButtonHeight = 122.0f;
/// The least room between two touch targets, in reference units: 8 CSS pixels of such a phone.
inline constexpr float kMinButtonGap = 24.0f;

/// How a panel or popup comes in as it opens: real seconds of the ease and the scale it grows from.
struct Opening {
    static constexpr float kSeconds = 0.2f;
    static constexpr float kFromScale = 0.9f;
};

/// The names of the kit's pictures in assets/pictures.json.
struct Pictures {
    static constexpr const char* kPanel = "UIPanel";
    static constexpr const char* kButton = "UIButton";
    static constexpr const char* kStarOn = "UIStarOn";
    static constexpr const char* kStarOff = "UIStarOff";
    static constexpr const char* kGemIcon = "UIGem";
    /// An arrow pointing up, for the first game's hint.
    static constexpr const char* kHintArrow = "UIHintArrow";
};

/// Where an element sits in its parent: a point of the parent (0..1 each way), the offset of the
/// element's pivot from it and the element's size, all in reference units.
struct Placement {
    platform::Vec2 anchor{0.5f, 0.5f};
    platform::Vec2 position{0.0f, 0.0f};
    platform::Vec2 size{100.0f, 100.0f};
    platform::Vec2 pivot{0.5f, 0.5f};
};

/// A canvas on its own object covering the screen; higher `sortOrder` draws over lower.
platform::UICanvas& MakeCanvas(platform::Scene& scene, const std::string& name, int sortOrder);

/// A full-screen 60 % dim under `parent`; it catches the pointer, so the field under a panel is
/// not aimed at while the panel is open.
platform::UIImage& MakeDim(platform::Scene& scene, platform::SceneObject& parent, const std::string& name);

/// A rounded slate panel.
platform::UIImage& MakePanel(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                             const Placement& at);

/// A line of text; not a pointer target, so a label on a button never hides the button.
platform::UIText& MakeLabel(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                            const std::string& text, float fontSize, const Placement& at,
                            platform::Color color = Palette::kText,
                            platform::TextAlignment alignment = platform::TextAlignment::Center);

/// What a button shows. The height and the width are raised to kMinButtonHeight when smaller.
struct ButtonLook {
    std::string label;
    /// A picture drawn at the button's left (beside the label) or centred when there is no label;
    /// empty for none.
    std::string icon;
    /// The main action of its screen: the accent colour with dark text.
    bool accent = false;
    float fontSize = TypeSize::kBody;
};

/// A rounded button that plays the click sound; it looks pressed while held and greyed while not
/// interactable (the renderer shades the button's image). The label is the object's child "Label", the icon
/// "Icon".
platform::UIButton& MakeButton(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                               const ButtonLook& look, Placement at);

/// A button and the label it carries, for a screen that changes the label.
struct LabelledButton {
    platform::UIButton& button;
    platform::UIText& label;
};

/// MakeButton, always with a label (an empty one shows nothing), handed back with the button.
LabelledButton MakeLabelledButton(platform::Scene& scene, platform::SceneObject& parent,
                                  const std::string& name, const ButtonLook& look, Placement at);

/// A tab button of a row of tabs, labelled `label`. The tab being shown is the one whose button is
/// not interactable: it is drawn greyed, sunk into its panel, with its label in the accent colour,
/// while the others stand out as buttons to press. `shown` sets that at the start; the screen binds
/// the click and shows the tab's content.
platform::UIButton& MakeTab(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                            const std::string& label, bool shown, const Placement& at);

/// A star image, unlit (its picture is the unlit star until it is lit).
platform::UIImage& MakeStar(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                            const Placement& at);

/// A counter: an icon (or a caption when `icon` is empty and `caption` is not) with the value's
/// label beside it. Returns the value's label.
platform::UIText& MakeCounter(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                              const std::string& icon, const std::string& caption, const Placement& at,
                              float fontSize = TypeSize::kHeading);

/// Eases `panel` in every time it is shown (it or an object above it becomes active): it grows
/// from Opening::kFromScale to full size, and `dim` (if not null) fades in from clear to its own
/// alpha, over Opening::kSeconds of real time, so a panel over a stopped game (paused, game over)
/// moves as well. Every panel and popup of the game opens through this, so they all move alike.
/// Call after `dim`'s colour is set.
void EaseInOnOpen(platform::SceneObject& panel, platform::UIImage* dim);

/// A notification popup and the label that shows its message.
struct NotifyPopup {
    /// The object names of the panel under the popup that carries the message, and of its close
    /// control, for a reader that finds them by name (the bot).
    static constexpr const char* kMessageName = "Message";
    static constexpr const char* kCloseName = "Close";

    /// Activate it to show the popup.
    platform::SceneObject& popup;
    platform::UIText& message;
};

/// The notification popup, authored inactive: a dim, and over it the panel that carries the
/// message label, with a "Close" button under the message that hides the popup again. It eases in
/// as it opens.
NotifyPopup MakeNotifyPopup(platform::Scene& scene, platform::SceneObject& parent, const std::string& name);

}  // namespace volley::kit
