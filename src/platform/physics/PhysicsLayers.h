#pragma once
// The physics layers: up to 16, each known by its number and optionally by a name, and the matrix
// of which layers reach which. A collider sits on one layer; two colliders can touch only when
// their layers reach each other.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// The bits that a collider's layer puts on its shapes: its own bit and the bits of the layers it
/// reaches.
struct LayerFilter {
    std::uint16_t category = 1;
    std::uint16_t mask = 0xFFFF;
};

class PhysicsLayers {
public:
    static constexpr int kCount = 16;
    /// A mask of every layer, for queries.
    static constexpr std::uint32_t kAll = 0xFFFF;

    /// Every layer reaches every layer, and no layer has a name.
    PhysicsLayers();

    static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
    /// The mask bit of a layer (0 for an invalid one).
    static std::uint32_t Bit(int layer) { return IsValid(layer) ? (1u << layer) : 0u; }

    /// Gives `layer` a name, replacing any earlier one. False (and nothing changes) when the layer
    /// is out of range, the name is empty or another layer already has it.
    bool Name(int layer, std::string name);
    /// The layer with this name, or -1.
    int Find(std::string_view name) const;
    /// The name of a layer; empty when it has none or is out of range.
    const std::string& NameOf(int layer) const;

    /// Whether colliders on `a` and on `b` reach each other (symmetric). Out-of-range layers
    /// are ignored by SetCollide and reach nothing.
    void SetCollide(int a, int b, bool collide);
    bool Collide(int a, int b) const;

    /// The filter bits of a collider on `layer` (an invalid layer reaches nothing).
    LayerFilter FilterOf(int layer) const;

private:
    std::array<std::uint16_t, kCount> reach_;
    std::array<std::string, kCount> names_;
};

}  // namespace platform
