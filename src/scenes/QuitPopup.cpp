/*
 * Builds the quit question as a stretched root holding a dim and a centred panel with two buttons.
 * Whether the question is open rests on the root's active flag alone: the caller turns it on and
 * Stay turns it off. Quit leaves the flag as it is and passes a request to the engine.
 */
#include "scenes/QuitPopup.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/UIButton.h"
#include "platform/render/UICanvas.h"
#include "platform/render/UIElement.h"
#include "platform/render/UIImage.h"
#include "screens/WidgetKit.h"

namespace volley {
namespace {

namespace k = kit;
using N = QuitPopupNames;

// The two buttons are 380 wide with offsets 400 apart, so they keep a gap of 20 and their row
// takes 780 of these 880 units.
constexpr float kPanelWidth = 880.0f;
constexpr float kPanelHeight = 560.0f;

}  // namespace

platform::SceneObject& BuildQuitPopup(platform::Scene& scene, int sortOrder) {
    platform::SceneObject& canvas = k::MakeCanvas(scene, "Quit", sortOrder).Owner();
    platform::SceneObject& root = scene.CreateObject(N::kPopup, &canvas);
    root.AddComponent<platform::UIElement>().Stretch();
    platform::UIImage& dim = k::MakeDim(scene, root, "Dim");
    platform::SceneObject& panel =
        k::MakePanel(scene, root, "Panel", {{0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, kPanelHeight}}).Owner();
    k::MakeLabel(scene, panel, "Title", N::kQuestion, k::TypeSize::kTitle,
                 {{0.5f, 1.0f}, {0.0f, -60.0f}, {kPanelWidth - 60.0f, 120.0f}, {0.5f, 1.0f}});
    k::MakeButton(scene, panel, N::kStayButton, {"Stay", "", false, k::TypeSize::kHeading},
                  {{0.5f, 0.0f}, {-200.0f, 140.0f}, {380.0f, 150.0f}})
        .AddClickHandler([&root] { root.SetActive(false); });
    // The engine quits once this frame is over: quitting now would destroy this button mid-click.
    platform::Engine& engine = scene.GetEngine();
    k::MakeButton(scene, panel, N::kQuitButton, {"Quit", "", true, k::TypeSize::kHeading},
                  {{0.5f, 0.0f}, {200.0f, 140.0f}, {380.0f, 150.0f}})
        .AddClickHandler([&engine] { engine.RequestQuit(); });
    // Closed only once its parts are in place; Stay returns to this same state, so the popup can
    // be opened again without a rebuild.
    root.SetActive(false);
    k::EaseInOnOpen(panel, &dim);
    return root;
}

}  // namespace volley
