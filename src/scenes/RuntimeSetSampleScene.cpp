#include "scenes/RuntimeSetSampleScene.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"
#include "samples/TestThing.h"
#include "samples/ThingDisabler.h"
#include "samples/ThingMonitor.h"
#include "samples/ThingRuntimeSet.h"
#include "screens/WidgetKit.h"

namespace volley {
namespace {

using N = RuntimeSetSampleNames;
using platform::SceneObject;
namespace k = kit;

/// Holds the sample's set for the life of the scene. No other scene has things, so the set needs no
/// place among the run's configuration assets; it is made before every object that points at it, and
/// a closing scene disables all its objects (the things leave the set) before any of them goes.
class SampleSet : public platform::ComponentOf<SampleSet> {
public:
    SampleSet() = default;
    // Never part of a template: a copy would be a second set that nothing registers with.
    SampleSet(const SampleSet&) = delete;

    ThingRuntimeSet set{"ThingRuntimeSet"};
};

/// Reference units of the row: the side of a thing and the distance between two centres.
constexpr float kThingSide = 150.0f;
constexpr float kThingPitch = 180.0f;

/// The row of things on the panel, each over a faint slot that stays when the thing is off; returns
/// the things' objects from left to right.
std::vector<platform::Ref<SceneObject>> BuildThings(platform::Scene& scene, SceneObject& panel,
                                                    ThingRuntimeSet& set) {
    std::vector<platform::Ref<SceneObject>> things;
    const float left = -kThingPitch * (N::kThingCount - 1) / 2.0f;
    for (int i = 1; i <= N::kThingCount; ++i) {
        // The block tiers' own pictures: the things wear the field's colours. Under each, a faint
        // copy keeps its place in the row while it is off, so a player sees which one went.
        const std::string picture = "BlockTier" + std::to_string(i);
        SceneObject& slotObject = scene.CreateObject("Slot" + std::to_string(i), &panel);
        auto& slot = slotObject.AddComponent<platform::UIImage>();
        slot.picture = picture;
        slot.color = {1.0f, 1.0f, 1.0f, 0.2f};
        slot.raycastTarget = false;
        slot.SetAnchor({0.5f, 0.5f});
        slot.size = {kThingSide, kThingSide};
        slot.SetAnchoredPosition({left + kThingPitch * static_cast<float>(i - 1), 70.0f});

        SceneObject& object = scene.CreateObject(N::ThingObject(i), &slotObject);
        auto& tile = object.AddComponent<platform::UIImage>();
        tile.picture = picture;
        tile.raycastTarget = false;
        tile.Stretch();
        auto& thing = object.AddComponent<TestThing>();
        thing.RuntimeSet = &set;
        thing.a = i;
        things.emplace_back(&object);
    }
    return things;
}

/// The monitor and its label under the row.
void BuildMonitor(platform::Scene& scene, SceneObject& panel, ThingRuntimeSet& set) {
    platform::UIText& count = k::MakeLabel(scene, panel, N::kCountText, "", k::TypeSize::kHeading,
                                           {{0.5f, 0.5f}, {0.0f, -120.0f}, {880.0f, 90.0f}});
    auto& monitor = scene.CreateObject("ThingMonitor").AddComponent<ThingMonitor>();
    monitor.Set = &set;
    monitor.Text = &count;
}

/// The controls: switch all off as the main action, one at random, and all back on.
void BuildControls(platform::Scene& scene, SceneObject& canvas, ThingDisabler& disabler,
                   std::vector<platform::Ref<SceneObject>> things) {
    k::MakeButton(scene, canvas, N::kDisableAllButton, {"Disable All", "", true, k::TypeSize::kHeading},
                  {{0.5f, 0.5f}, {0.0f, -200.0f}, {780.0f, 150.0f}})
        .AddClickHandler([&disabler] { disabler.DisableAll(); });
    k::MakeButton(scene, canvas, N::kDisableRandomButton,
                  {"Disable Random", "", false, k::TypeSize::kHeading},
                  {{0.5f, 0.5f}, {0.0f, -390.0f}, {780.0f, 150.0f}})
        .AddClickHandler([&disabler] { disabler.DisableRandom(); });
    k::MakeButton(scene, canvas, N::kResetButton, {"Reset", "", false, k::TypeSize::kHeading},
                  {{0.5f, 0.5f}, {0.0f, -580.0f}, {780.0f, 150.0f}})
        .AddClickHandler([things = std::move(things)] {
            // From left to right, so a full row is listed in the set in the order it is seen.
            for (const auto& thing : things) {
                if (thing) thing->SetActive(true);
            }
        });
}

}  // namespace

void BuildRuntimeSetSample(platform::Scene& scene, GameServices& /*services*/) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<platform::Camera>();
    camera.backgroundColor = k::Palette::kField;
    ThingRuntimeSet& set = scene.CreateObject("ThingRuntimeSet").AddComponent<SampleSet>().set;

    SceneObject& canvas = k::MakeCanvas(scene, "SampleCanvas", 0).Owner();
    k::MakeLabel(scene, canvas, "Title", "Runtime Sets", k::TypeSize::kTitle,
                 {{0.5f, 1.0f}, {0.0f, -220.0f}, {1000.0f, 130.0f}}, k::Palette::kAccent);
    k::MakeLabel(scene, canvas, "Caption", "A thing is in the set while it is on.", k::TypeSize::kBody,
                 {{0.5f, 1.0f}, {0.0f, -330.0f}, {1000.0f, 64.0f}}, k::Palette::kTextDim);

    SceneObject& panel =
        k::MakePanel(scene, canvas, "ThingPanel", {{0.5f, 0.5f}, {0.0f, 240.0f}, {1000.0f, 460.0f}}).Owner();
    std::vector<platform::Ref<SceneObject>> things = BuildThings(scene, panel, set);
    BuildMonitor(scene, panel, set);

    auto& disabler = scene.CreateObject(N::kDisabler).AddComponent<ThingDisabler>();
    disabler.Set = &set;
    BuildControls(scene, canvas, disabler, std::move(things));
}

}  // namespace volley
