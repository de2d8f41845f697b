#pragma once
// Object templates packaged with the game and loaded by name ("Effect/AllClearEffect"), as a phone
// game loads a packaged prefab. Each is built in code the first time a scene asks for it and then
// kept with that scene.

#include <functional>
#include <string>

namespace platform {

class Scene;
class SceneObject;

class TemplateLibrary {
public:
    /// Builds the template's content under `root` (components, children).
    using Builder = std::function<void(Scene& scene, SceneObject& root)>;

    /// Packages a template under `name`, replacing one of the same name.
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    /// The scene's copy of the packaged template, built on first use; nullptr when nothing is
    /// packaged under that name.
    static SceneObject* Load(Scene& scene, const std::string& name);
};

}  // namespace platform
