#pragma once
// The game scene's pool of blocks and extra-ball pickups: hands out copies, reusing those at rest,
// and takes them back when they are deactivated.

#include <utility>
#include <vector>

#include "core/HelpPoolObject.h"
#include "core/PoolObject.h"
#include "core/Singleton.h"

namespace volley {

class PoolingSystem : public Singleton<PoolingSystem> {
public:
    using ObjectList = std::vector<platform::Ref<platform::SceneObject>>;

    /// The configured entries, authored with the scene.
    std::vector<PoolObject> _poolObjects;

    PoolingSystem() = default;
    PoolingSystem(const PoolingSystem&) = delete;

    /// An active copy of the kind, reused or new; nullptr (with a log line) for an unset-up kind.
    platform::SceneObject* CreateNewObjectInPool(PoolID type);
    /// Returns a copy to the rest list at once (the kind is read from its HelpPoolObject).
    void InActiveObject(platform::SceneObject& go);
    void InActiveObject(HelpPoolObject& helper);
    /// The live list of copies in use, or nullptr (with a log line).
    ObjectList* GetListActiveObject(PoolID ID);
    std::vector<PoolID> GetListType();

    void PrepareListPoolObject();
    PoolObject* PopulatePoolObject(PoolObject& poolObject);
    void AddHelperPool(platform::SceneObject& go);

    /// The entry set up for a kind, or nullptr.
    PoolObject* Entry(PoolID type);

protected:
    void Created() override;

private:
    platform::SceneObject& MakeCopy(PoolObject& entry);

    /// In insertion order; an entry whose set-up failed maps to nullptr.
    std::vector<std::pair<PoolID, PoolObject*>> _mainPool;
};

}  // namespace volley
