/*
 * Serves copies of the configured kinds and moves them between two lists per kind, in use and at
 * rest. Created builds _mainPool, whose pointers lead into _poolObjects, so that vector must not
 * grow or be replaced afterwards without another PrepareListPoolObject. A request takes the first
 * copy at rest or makes one. The HelpPoolObject on each copy calls back when the copy is switched
 * off, and InActiveObject then puts it at the end of the rest list.
 */
#include "core/PoolingSystem.h"

#include <algorithm>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/log/Log.h"

namespace volley {

void PoolingSystem::Created() {
    PrepareListPoolObject();
}

void PoolingSystem::PrepareListPoolObject() {
    _mainPool.clear();
    if (_poolObjects.empty()) {
        platform::Log::Info("No Pool Object");
        return;
    }
    // By reference, because PopulatePoolObject returns the address of what it is given and
    // _mainPool keeps it.
    for (PoolObject& entry : _poolObjects) {
        PoolObject* result = PopulatePoolObject(entry);
        bool known = std::any_of(_mainPool.begin(), _mainPool.end(),
                                 [&](const auto& kv) { return kv.first == entry.ID; });
        // A kind configured twice keeps its first entry.
        if (!known) _mainPool.emplace_back(entry.ID, result);
    }
}

PoolObject* PoolingSystem::PopulatePoolObject(PoolObject& poolObject) {
    if (poolObject.ID == PoolID::None) {
        platform::Log::Info("No ID");
        return nullptr;
    }
    if (!poolObject._templateObject) {
        platform::Log::Info("Pool object template is missing");
        return nullptr;
    }
    poolObject._inActiveList.clear();
    poolObject._activeList.clear();
    for (int i = 0; i < poolObject._startValue; ++i) {
        platform::SceneObject& copy = MakeCopy(poolObject);
        // Not armed yet, so this deactivation is not reported.
        copy.SetActive(false);
        poolObject._inActiveList.emplace_back(&copy);
    }
    return &poolObject;
}

platform::SceneObject& PoolingSystem::MakeCopy(PoolObject& entry) {
    platform::SceneObject& tmpl = *entry._templateObject;
    platform::SceneObject& copy = GetScene().Instantiate(tmpl, tmpl.Position());
    copy.SetParent(&Owner(), true);
    AddHelperPool(copy);
    // The helper's kind defaults to Block; without this line a returning extra ball would be
    // looked for among the blocks and never reach its own rest list.
    copy.GetComponent<HelpPoolObject>()->Type = entry.ID;
    return copy;
}

void PoolingSystem::AddHelperPool(platform::SceneObject& go) {
    HelpPoolObject& helper = go.AddComponent<HelpPoolObject>();
    helper.Subscribe([this](HelpPoolObject& h) { InActiveObject(h); });
}

PoolObject* PoolingSystem::Entry(PoolID type) {
    for (auto& [id, entry] : _mainPool) {
        if (id == type) return entry;
    }
    return nullptr;
}

platform::SceneObject* PoolingSystem::CreateNewObjectInPool(PoolID type) {
    PoolObject* entry = Entry(type);
    if (!entry) {
        platform::Log::Info("No pool object was created");
        return nullptr;
    }
    if (!entry->_inActiveList.empty() && entry->_inActiveList.front()) {
        // Held as a plain pointer, since the erase below removes the Ref at the front. With A, B,
        // C at rest, A goes out and B, C stay; once A is back the order is B, C, A.
        platform::SceneObject* copy = entry->_inActiveList.front().Get();
        copy->SetActive(true);
        copy->SetPosition(entry->_templateObject->Position());
        entry->_activeList.emplace_back(copy);
        entry->_inActiveList.erase(entry->_inActiveList.begin());
        return copy;
    }
    // A destroyed first copy stays at the front; from then on every request makes a new copy.
    platform::SceneObject& copy = MakeCopy(*entry);
    entry->_activeList.emplace_back(&copy);
    return &copy;
}

void PoolingSystem::InActiveObject(platform::SceneObject& go) {
    if (HelpPoolObject* helper = go.GetComponent<HelpPoolObject>()) InActiveObject(*helper);
}

// Finds the copy by address among those in use. One that is not there changes nothing, so a copy
// returned by hand and switched off later is put at rest only once.
void PoolingSystem::InActiveObject(HelpPoolObject& helper) {
    PoolObject* entry = Entry(helper.Type);
    if (!entry) return;
    platform::SceneObject* go = &helper.Owner();
    auto& active = entry->_activeList;
    for (size_t i = 0; i < active.size(); ++i) {
        if (active[i].Get() != go) continue;
        entry->_inActiveList.emplace_back(go);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The pointer leads to the pool's own list: requesting or switching off copies while walking it
// changes it under the walker.
PoolingSystem::ObjectList* PoolingSystem::GetListActiveObject(PoolID ID) {
    PoolObject* entry = Entry(ID);
    if (!entry) {
        platform::Log::Info("No pool object was created");
        return nullptr;
    }
    return &entry->_activeList;
}

std::vector<PoolID> PoolingSystem::GetListType() {
    std::vector<PoolID> types;
    // Only the kind is read, so a kind whose set-up failed is listed too.
    for (const auto& [id, entry] : _mainPool) types.push_back(id);
    platform::Log::Info("sad : " + std::to_string(types.size()));
    return types;
}

}  // namespace volley
