#pragma once
// The kinds of pooled objects, which are also the kinds of saved cells.

#include <cstdint>

namespace volley {

enum class PoolID : std::int32_t {
    Block = 0,
    ExtraBall = 1,
    None = 2,
};

}  // namespace volley
