#pragma once
// Sums of the game's 32-bit counts, points and scores. A long endless game, a generous character or
// authored rules with a large step can push them past what 32 bits hold; a wrapped sum would be
// undefined behaviour and, in practice, a negative ball count or block number. So they stop at the
// limit instead: the largest 32-bit value reads as "as many as can be counted".

#include <cstdint>
#include <limits>

namespace volley {

/// `a` + `b`, clamped to the range of a 32-bit signed integer (never wraps).
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
    if (sum > kHighest) return static_cast<std::int32_t>(kHighest);
    if (sum < kLowest) return static_cast<std::int32_t>(kLowest);
    return static_cast<std::int32_t>(sum);
}

}  // namespace volley
