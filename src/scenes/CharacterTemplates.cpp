#include "scenes/CharacterTemplates.h"

#include <filesystem>
#include <string>

#include "balls/character/PlayerAnimation.h"
#include "balls/character/SkinEdit.h"
#include "persistence/ConfigAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/files/PackagedResources.h"
#include "platform/render/PictureLibrary.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonJson.h"
#include "platform/skeleton/SkeletonRenderer.h"
#include "scenes/GamePlatform.h"

namespace volley {
namespace {

using L = CharacterTemplateLayout;

void WireAttachments(SkinEdit& skin, const platform::SkeletonRenderer& renderer) {
    skin.Mu = renderer.SlotObject("Mu");
    skin.No = renderer.SlotObject("No");
    skin.Rau = renderer.SlotObject("Rau");
    skin.Gay = renderer.SlotObject("Gay");
    skin.TayTrai = renderer.SlotObject("TayTrai");
    skin.TayPhai = renderer.SlotObject("TayPhai");
    skin.Kinh = renderer.SlotObject("Kinh");
}

}  // namespace

platform::SceneObject& BuildCharacterFigure(platform::Scene& scene, std::string_view name,
                                            std::string_view json, std::string_view sourceName) {
    // Read whole before anything is made, so a fault leaves the scene and the pictures as they were.
    auto data = platform::SkeletonJson::Read(json, sourceName);
    platform::PictureLibrary::Install(scene.GetEngine()).LoadJson(json, sourceName);

    platform::SceneObject& figure = scene.CreateTemplate(std::string(name));
    auto& renderer = platform::SkeletonRenderer::AddTo(figure, std::move(data), L::kSortingOrder);
    renderer.SetAmbient(true);  // the idle figure sways on its own
    auto& animation = figure.AddComponent<platform::SkeletonAnimation>();
    animation.initialAnimation = PlayerAnimation::IdleString;
    animation.initialLoop = true;
    figure.AddComponent<PlayerAnimation>();
    WireAttachments(figure.AddComponent<SkinEdit>(), renderer);
    return figure;
}

void CheckCharacterFigures(ConfigAssets& assets) {
    const std::filesystem::path folder = platform::PackagedResources::Root() / L::kFolder;
    for (const PlayerSetting& player : assets.GetPlayerList().list) {
        if (player.template_.empty()) continue;
        const std::string fileName = player.template_ + ".json";
        try {
            const std::string text =
                platform::PackagedResources::LoadFile(folder, fileName, L::kMaxFileBytes);
            platform::SkeletonJson::Read(text, (folder / fileName).string());
            // The pictures the file brings along are read when the figure is made, in the game
            // scene; a fault in them must stop the start instead of every game with the character.
            platform::PictureLibrary scratch;
            scratch.LoadJson(text, (folder / fileName).string());
        } catch (const std::exception& error) {
            throw PicturesError(error.what());  // it names the file and says why
        }
    }
}

void BuildCharacterFigures(platform::Scene& scene, ConfigAssets& assets) {
    const std::filesystem::path folder = platform::PackagedResources::Root() / L::kFolder;
    for (const PlayerSetting& player : assets.GetPlayerList().list) {
        if (player.template_.empty() || scene.FindTemplate(player.template_)) continue;
        const std::string fileName = player.template_ + ".json";
        const std::string text = platform::PackagedResources::LoadFile(folder, fileName, L::kMaxFileBytes);
        BuildCharacterFigure(scene, player.template_, text, (folder / fileName).string());
    }
}

}  // namespace volley
