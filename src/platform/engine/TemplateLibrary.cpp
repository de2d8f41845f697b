/*
 * Keeps one program-wide table of template builders and runs a builder when a scene first asks for
 * its name.
 */
#include "platform/engine/TemplateLibrary.h"

#include <map>

#include "platform/engine/Scene.h"

namespace platform {
namespace {

std::map<std::string, TemplateLibrary::Builder>& Builders() {
    static std::map<std::string, TemplateLibrary::Builder> builders;
    return builders;
}

}  // namespace

void TemplateLibrary::Register(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool TemplateLibrary::Has(const std::string& name) {
    return Builders().count(name) > 0;
}

SceneObject* TemplateLibrary::Load(Scene& scene, const std::string& name) {
    // A template the scene already holds wins, so registering a new builder under its name changes
    // nothing for that scene.
    if (SceneObject* built = scene.FindTemplate(name)) return built;
    auto it = Builders().find(name);
    if (it == Builders().end()) return nullptr;
    SceneObject& root = scene.CreateTemplate(name);
    it->second(scene, root);
    return &root;
}

}  // namespace platform
