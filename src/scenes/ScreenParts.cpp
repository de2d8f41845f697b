/*
 * Builds controls that several screens share and checks finished layouts by object name. The
 * builders create their objects under the parent they are given and leave the rest of the wiring
 * to the screen. RequireParts looks names up in the scene, so it has to run after the parts it
 * asks for exist.
 */
#include "scenes/ScreenParts.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "scenes/BannerRoom.h"
#include "screens/UISoundButton.h"

namespace volley {

namespace k = kit;

void RequireParts(const platform::Scene& scene, std::string_view screen,
                  std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (scene.Find(name) == nullptr) {
            throw MissingPartError(std::string(screen) + " has no part named \"" + std::string(name) + "\"");
        }
    }
}

platform::SceneObject& BuildTopBar(platform::Scene& scene, platform::SceneObject& canvas) {
    platform::SceneObject& bar = scene.CreateObject("TopBar", &canvas);
    auto& strip = bar.AddComponent<platform::UIImage>();
    // Both anchors lie on the canvas's top edge and span its width, so a size of 0 adds nothing to
    // that width. With the pivot at the top, a banner room of 100 puts the strip from 100 to 222
    // below the edge.
    strip.anchorMin = {0.0f, 1.0f};
    strip.anchorMax = {1.0f, 1.0f};
    strip.pivot = {0.5f, 1.0f};
    strip.size = {0.0f, kTopBarHeight};
    strip.SetAnchoredPosition({0.0f, -BannerRoom(scene.GetEngine())});
    strip.color = {0.0f, 0.0f, 0.0f, 0.35f};
    // Only a backdrop: what lies under it is pressed as anywhere else.
    strip.raycastTarget = false;
    return bar;
}

platform::UIButton& BuildSoundButton(platform::Scene& scene, platform::SceneObject& parent,
                                     const std::string& name, const k::Placement& at) {
    platform::UIButton& sound = k::MakeButton(scene, parent, name, {"", "SoundOn", false}, at);
    auto& toggle = sound.Owner().AddComponent<UISoundButton>();
    toggle.soundOn = "SoundOn";
    toggle.soundMute = "SoundMute";
    // The name must match the child that MakeButton creates for the picture, as the result is used
    // unchecked.
    toggle.soundButtonImage = sound.Owner().FindChild("Icon")->GetComponent<platform::UIImage>();
    sound.AddClickHandler([&toggle] { toggle.SetSound(); });
    return sound;
}

platform::UIButton& BuildGemCounter(platform::Scene& scene, platform::SceneObject& parent,
                                    const std::string& name, const k::Placement& at,
                                    platform::UIText*& value) {
    platform::UIButton& gems = k::MakeButton(scene, parent, name, {"", "", false}, at);
    // The counter starts 20 from the left and ends 80 from the right, which leaves room for the
    // plus. On a button 300 wide it runs from 20 to 220 and the plus from 234 to 284.
    value = &k::MakeCounter(scene, gems.Owner(), "Gems", k::Pictures::kGemIcon, "",
                            {{0.0f, 0.5f}, {20.0f, 0.0f}, {at.size.x - 100.0f, 70.0f}, {0.0f, 0.5f}},
                            k::TypeSize::kBody);
    k::MakeLabel(scene, gems.Owner(), "Plus", "+", k::TypeSize::kHeading,
                 {{1.0f, 0.5f}, {-16.0f, 0.0f}, {50.0f, 80.0f}, {1.0f, 0.5f}}, k::Palette::kGem);
    return gems;
}

}  // namespace volley
