#pragma once
// The base of the game's per-scene managers. Instance finds the scene's component of type T, or
// makes a scene object named "(singleton) T" that carries one. The cache reads as absent once its
// object is destroyed (with its scene, for example), so the next access looks again.

#include <mutex>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeName.h"
#include "platform/log/Log.h"

namespace volley {

template <class T>
class Singleton : public platform::ComponentOf<T> {
public:
    /// The loaded scene's instance of T; never null while a scene is loaded.
    static T* Instance() {
        // Only the game's thread ever calls this: the scenes, their components, the physics step's
        // contact handlers, routines, tweens and the advert networks' notifications all run there.
        // The process's other threads are the platform's own (the GL loader at start, SDL's audio
        // and D-Bus threads), which see no game header. So the cached instance, asked for on every
        // block hit, is read without the lock; the lock stays around the lookup that finds or makes
        // the instance.
        if (T* cached = _instance.Get()) return cached;
        return Find();
    }

private:
    /// Finds the scene's instance of T, or makes one, and caches it.
    static T* Find() {
        std::lock_guard<std::mutex> guard(_lock);
        if (T* cached = _instance.Get()) return cached;

        platform::Scene& scene = platform::Engine::Current()->ActiveScene();
        auto found = scene.FindComponents<T>();
        _instance = found.empty() ? nullptr : found.front();
        if (found.size() >= 2) return _instance.Get();

        if (!_instance) {
            platform::SceneObject& object = scene.CreateObject("(singleton) " + platform::TypeName<T>());
            _instance = &object.AddComponent<T>();
        } else {
            platform::Log::Info("[Singleton] Using instance already created: " + _instance->Owner().Name());
        }
        return _instance.Get();
    }

    static inline platform::Ref<T> _instance;
    static inline std::mutex _lock;
};

}  // namespace volley
