#pragma once
// One pooled kind: its object template, the copies handed out and the copies at rest.

#include <cstdint>
#include <vector>

#include "core/PoolID.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

namespace volley {

struct PoolObject {
    PoolID ID = PoolID::None;
    /// Copies are made from it; its position is where new copies are made and reused ones put.
    platform::SceneObject* _templateObject = nullptr;
    std::vector<platform::Ref<platform::SceneObject>> _activeList;
    /// Oldest return first; the first one is handed out next.
    std::vector<platform::Ref<platform::SceneObject>> _inActiveList;
    std::int32_t _startValue = 0;
};

}  // namespace volley
