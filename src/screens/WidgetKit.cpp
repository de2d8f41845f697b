/*
 * Builds the game's widgets as scene objects with components, and hands back references to the
 * parts a screen goes on to bind or change. Measures travel in a Placement, which Place writes to
 * an element in one go. The button builders raise that Placement to the smallest touch size first
 * and only then make body, icon and label, so all three measure from the same box. MakeTab and
 * MakeNotifyPopup are put together from the smaller builders. EaseInOnOpen reads the panel's scale
 * and the dim's alpha as its end values, so it has to come after both are set.
 */
#include "screens/WidgetKit.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "platform/tween/TweenAnimation.h"
#include "screens/ButtonStateLabel.h"
#include "screens/UIButtonSound.h"

namespace volley::kit {
namespace {

using platform::SceneObject;
using platform::Vec2;

// Writes all four parts, so a Placement that leaves out the pivot sets it to the centre, whatever
// the element had before.
void Place(platform::UIElement& element, const Placement& at) {
    element.SetAnchor(at.anchor);
    element.pivot = at.pivot;
    element.size = at.size;
    element.SetAnchoredPosition(at.position);
}

/// The icon of a button: square, as high as the label's line allows, at the left edge or centred.
void AddButtonIcon(platform::Scene& scene, SceneObject& button, const ButtonLook& look, Vec2 size) {
    SceneObject& iconObject = scene.CreateObject("Icon", &button);
    auto& icon = iconObject.AddComponent<platform::UIImage>();
    icon.picture = look.icon;
    // The picture lies over the button's own image; as a pointer target it would take the press
    // meant for the button.
    icon.raycastTarget = false;
    // On a button 130 high the icon is 71.5 square. Beside a label it starts 26 from the left edge
    // and ends at 97.5, inside the 104 that MakeButtonLabel keeps free.
    const float side = size.y * 0.55f;
    if (look.label.empty()) {
        Place(icon, {{0.5f, 0.5f}, {0.0f, 0.0f}, {side, side}});
    } else {
        Place(icon, {{0.0f, 0.5f}, {size.y * 0.2f, 0.0f}, {side, side}, {0.0f, 0.5f}});
    }
}

/// An animation of the opening, in real time: a stopped game must not hold a panel half open.
platform::TweenAnimation& AddOpeningAnimation(SceneObject& object, platform::TweenAnimationKind kind) {
    auto& animation = object.AddComponent<platform::TweenAnimation>();
    animation.kind = kind;
    animation.duration = Opening::kSeconds;
    // No overshoot: the panel settles at its size without a bounce.
    animation.ease = platform::Ease::OutQuad;
    animation.unscaled = true;
    animation.autoplay = true;
    return animation;
}

}  // namespace

void EaseInOnOpen(SceneObject& panel, platform::UIImage* dim) {
    auto& grow = AddOpeningAnimation(panel, platform::TweenAnimationKind::Scale);
    // The scale the panel has now is taken as its full size, so set it before this call: a panel
    // at 1 grows from 0.9, one at 2 from 1.8.
    grow.toScale = panel.Scale();
    grow.fromScale = grow.toScale * Opening::kFromScale;
    if (!dim) return;
    // The fade sits on the dim's own object, apart from the panel's growth, and ends at the alpha
    // the dim has now (0.6 with Palette::kDim).
    auto& fade = AddOpeningAnimation(dim->Owner(), platform::TweenAnimationKind::Alpha);
    fade.fromAlpha = 0.0f;
    fade.toAlpha = dim->color.a;
}

platform::UICanvas& MakeCanvas(platform::Scene& scene, const std::string& name, int sortOrder) {
    auto& canvas = scene.CreateObject(name).AddComponent<platform::UICanvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

platform::UIImage& MakeDim(platform::Scene& scene, SceneObject& parent, const std::string& name) {
    auto& dim = scene.CreateObject(name, &parent).AddComponent<platform::UIImage>();
    dim.Stretch();
    dim.color = Palette::kDim;
    return dim;
}

platform::UIImage& MakePanel(platform::Scene& scene, SceneObject& parent, const std::string& name,
                             const Placement& at) {
    auto& panel = scene.CreateObject(name, &parent).AddComponent<platform::UIImage>();
    panel.picture = Pictures::kPanel;
    panel.color = Palette::kPanel;
    Place(panel, at);
    return panel;
}

platform::UIText& MakeLabel(platform::Scene& scene, SceneObject& parent, const std::string& name,
                            const std::string& text, float fontSize, const Placement& at,
                            platform::Color color, platform::TextAlignment alignment) {
    auto& label = scene.CreateObject(name, &parent).AddComponent<platform::UIText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;
    Place(label, at);
    return label;
}

namespace {

/// A button without its label: the image, the control, the click sound and the icon.
platform::UIButton& MakeButtonBody(platform::Scene& scene, SceneObject& parent, const std::string& name,
                                   const ButtonLook& look, const Placement& at) {
    // Uses `at` as it comes: the callers have already raised it to the smallest touch size, and a
    // raise in here would not reach the label, which they place from their own copy.
    SceneObject& object = scene.CreateObject(name, &parent);
    auto& image = object.AddComponent<platform::UIImage>();
    image.picture = Pictures::kButton;
    image.color = look.accent ? Palette::kAccent : Palette::kButton;
    Place(image, at);
    auto& button = object.AddComponent<platform::UIButton>();
    // Every button clicks, also one inside a popup that is hidden as its scene starts.
    object.AddComponent<UIButtonSound>();
    if (!look.icon.empty()) AddButtonIcon(scene, object, look, at.size);
    return button;
}

// The label is centred in the space that is left. With an icon on a 420 x 130 button, iconRoom is
// 104, the label is 292 wide and its centre moves right by 52, so it runs from 116 to 408 and
// leaves 12 free at each side of its room.
platform::UIText& MakeButtonLabel(platform::Scene& scene, SceneObject& button, const ButtonLook& look,
                                  const Placement& at) {
    // Beside an icon the label keeps to the room right of it.
    const float iconRoom = look.icon.empty() ? 0.0f : at.size.y * 0.8f;
    return MakeLabel(scene, button, "Label", look.label, look.fontSize,
                     {{0.5f, 0.5f}, {iconRoom / 2.0f, 0.0f}, {at.size.x - iconRoom - 24.0f, at.size.y}},
                     look.accent ? Palette::kTextOnAccent : Palette::kText);
}

}  // namespace

platform::UIButton& MakeButton(platform::Scene& scene, SceneObject& parent, const std::string& name,
                               const ButtonLook& look, Placement at) {
    // `at` goes on unraised because MakeLabelledButton raises it itself. Only a button without a
    // label is built below, and it gets no "Label" child at all.
    if (!look.label.empty()) return MakeLabelledButton(scene, parent, name, look, at).button;
    at.size.y = std::max(at.size.y, kMinButtonHeight);
    at.size.x = std::max(at.size.x, kMinButtonHeight);
    return MakeButtonBody(scene, parent, name, look, at);
}

LabelledButton MakeLabelledButton(platform::Scene& scene, SceneObject& parent, const std::string& name,
                                  const ButtonLook& look, Placement at) {
    // Raised before anything is built, since body and label both measure from `at`: 300 x 60
    // becomes 300 x 122. `at` is a copy, so the caller's placement keeps its values.
    at.size.y = std::max(at.size.y, kMinButtonHeight);
    at.size.x = std::max(at.size.x, kMinButtonHeight);
    platform::UIButton& button = MakeButtonBody(scene, parent, name, look, at);
    return {button, MakeButtonLabel(scene, button.Owner(), look, at)};
}

platform::UIButton& MakeTab(platform::Scene& scene, SceneObject& parent, const std::string& name,
                            const std::string& label, bool shown, const Placement& at) {
    LabelledButton made = MakeLabelledButton(scene, parent, name, {label, "", false, TypeSize::kBody}, at);
    platform::UIButton& tab = made.button;
    // The tab on show is the one that cannot be pressed; a screen that changes tabs has to move
    // this flag, and the label's two colours below belong to its two states.
    tab.interactable = !shown;
    // The greyed look alone reads as switched off; the accent label says "this is where you are".
    auto& state = tab.Owner().AddComponent<ButtonStateLabel>();
    state.label = &made.label;
    state.pressableColor = Palette::kText;
    state.heldColor = Palette::kAccent;
    return tab;
}

platform::UIImage& MakeStar(platform::Scene& scene, SceneObject& parent, const std::string& name,
                            const Placement& at) {
    auto& star = scene.CreateObject(name, &parent).AddComponent<platform::UIImage>();
    star.picture = Pictures::kStarOff;
    star.raycastTarget = false;
    Place(star, at);
    return star;
}

platform::UIText& MakeCounter(platform::Scene& scene, SceneObject& parent, const std::string& name,
                              const std::string& icon, const std::string& caption, const Placement& at,
                              float fontSize) {
    SceneObject& object = scene.CreateObject(name, &parent);
    // A plain element that draws nothing itself: it is the box that icon, caption and value are
    // placed in.
    auto& box = object.AddComponent<platform::UIElement>();
    Place(box, at);
    const float height = at.size.y;
    float valueLeft = 0.0f;
    if (!icon.empty()) {
        auto& image = scene.CreateObject("Icon", &object).AddComponent<platform::UIImage>();
        image.picture = icon;
        image.raycastTarget = false;
        // At font size 64 the icon is 70.4 square, or as high as the box if that is lower; the
        // value then starts at 86.4, after a gap of 16.
        const float side = std::min(height, fontSize * 1.1f);
        Place(image, {{0.0f, 0.5f}, {0.0f, 0.0f}, {side, side}, {0.0f, 0.5f}});
        valueLeft = side + 16.0f;
    } else if (!caption.empty()) {
        // A caption above the value: the value keeps the lower part of the box.
        MakeLabel(scene, object, "Caption", caption, TypeSize::kSmall,
                  {{0.0f, 1.0f}, {0.0f, 0.0f}, {at.size.x, TypeSize::kSmall * 1.2f}, {0.0f, 1.0f}},
                  Palette::kTextDim, platform::TextAlignment::Left);
    }
    // Only a caption that is really drawn takes height from the value. An icon wins over a
    // caption, so with both given the value keeps the full height; with a caption alone, a box 120
    // high leaves it 81.6.
    const float valueHeight = caption.empty() || !icon.empty() ? height : height - TypeSize::kSmall * 1.2f;
    // Pinned to the lower left corner, so the height taken off above is the caption's strip. The
    // "0" stands until the screen writes a value.
    return MakeLabel(scene, object, "Value", "0", fontSize,
                     {{0.0f, 0.0f}, {valueLeft, 0.0f}, {at.size.x - valueLeft, valueHeight}, {0.0f, 0.0f}},
                     Palette::kText, platform::TextAlignment::Left);
}

NotifyPopup MakeNotifyPopup(platform::Scene& scene, SceneObject& parent, const std::string& name) {
    SceneObject& popup = scene.CreateObject(name, &parent);
    // The dim is on the popup object itself, so switching that one object shows or hides dim,
    // panel and button together.
    auto& dim = popup.AddComponent<platform::UIImage>();
    dim.Stretch();
    dim.color = Palette::kDim;
    // The panel and its message label on one object, the label centred in it.
    platform::UIImage& panel =
        MakePanel(scene, popup, NotifyPopup::kMessageName, {{0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 560.0f}});
    // The text has its own size, 820 x 200, smaller than the 880 x 560 panel whose object it
    // shares.
    auto& message = panel.Owner().AddComponent<platform::UIText>();
    message.size = {820.0f, 200.0f};
    message.fontSize = TypeSize::kHeading * 0.875f;
    message.color = Palette::kText;
    message.raycastTarget = false;
    message.pivot = {0.5f, 0.5f};
    platform::UIButton& close =
        MakeButton(scene, panel.Owner(), NotifyPopup::kCloseName, {"OK", "", true, TypeSize::kBody},
                   {{0.5f, 0.0f}, {0.0f, 110.0f}, {420.0f, 130.0f}});
    // The popup is captured by reference, so the handler must not run once the popup is gone; the
    // button sits inside it, under the panel.
    close.AddClickHandler([&popup] { popup.SetActive(false); });
    popup.SetActive(false);
    // The growth goes on the panel, not on the popup, whose scale would shrink the full-screen dim
    // as well. The dim's colour is already set, as the fade needs.
    EaseInOnOpen(panel.Owner(), &dim);
    return {popup, message};
}

}  // namespace volley::kit
