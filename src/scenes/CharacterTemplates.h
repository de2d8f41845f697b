#pragma once
// The characters' figures as the game scene authors them: one object template per character, its
// skeleton read from assets/skeletons/<template>.json (with the pictures the file brings along),
// drawn by a skeleton renderer, animated from "Idle", with PlayerAnimation and SkinEdit over the
// seven attachment objects of the skeleton.

#include <cstddef>
#include <string_view>

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace volley {

class ConfigAssets;

struct CharacterTemplateLayout {
    /// The folder under the assets folder that holds the skeletons.
    static constexpr const char* kFolder = "skeletons";
    /// The figures draw over the floor line and under the balls that leave them.
    static constexpr int kSortingOrder = 1;
    /// Far above any authored skeleton (a few kilobytes).
    static constexpr std::size_t kMaxFileBytes = 256u * 1024u;
};

/// A figure template for every character of the list that has none in `scene` yet. Throws
/// platform::ResourceError when a skeleton file is missing and platform::SkeletonDataError (the file
/// and the field named) or std::runtime_error (pictures) when one is not valid.
void BuildCharacterFigures(platform::Scene& scene, ConfigAssets& assets);

/// Reads and checks every character's skeleton file as BuildCharacterFigures will, and makes
/// nothing: for the start of the app, so that a damaged file stops the start with its message rather
/// than the first game. Throws PicturesError naming the file (and the field) of the first fault.
void CheckCharacterFigures(ConfigAssets& assets);

/// The template `name` built from the authored skeleton text `json` (`sourceName` names it in errors).
platform::SceneObject& BuildCharacterFigure(platform::Scene& scene, std::string_view name,
                                            std::string_view json, std::string_view sourceName);

}  // namespace volley
