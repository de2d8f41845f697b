#pragma once
// The list of levels. Entry n is the level whose number is n; entry 0 is never played by the level
// mode, so the list holds one more entry than there are levels.

#include <vector>

#include "persistence/Level.h"
#include "platform/engine/ConfigAsset.h"

namespace volley {

/// Components hold pointers to entries of `list`, so its size is fixed once it is loaded.
class LevelDesign : public platform::ConfigAsset {
public:
    std::vector<Level> list;
};

}  // namespace volley
