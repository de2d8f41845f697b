/*
 * Keeps the layer matrix as one 16-bit row per layer, bit b of row a meaning that a reaches b;
 * SetCollide writes both rows, so Collide and FilterOf need read only one.
 */
#include "platform/physics/PhysicsLayers.h"

#include <utility>

namespace platform {

PhysicsLayers::PhysicsLayers() {
    reach_.fill(0xFFFF);
}

bool PhysicsLayers::Name(int layer, std::string name) {
    if (!IsValid(layer) || name.empty()) return false;
    const int holder = Find(name);
    // Giving a layer the name it already holds succeeds.
    if (holder >= 0 && holder != layer) return false;
    names_[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

int PhysicsLayers::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, which an empty name would otherwise match.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& PhysicsLayers::NameOf(int layer) const {
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    return IsValid(layer) ? names_[static_cast<size_t>(layer)] : none;
}

void PhysicsLayers::SetCollide(int a, int b, bool collide) {
    if (!IsValid(a) || !IsValid(b)) return;
    auto set = [collide](std::uint16_t& row, int bit) {
        // For layers 2 and 5, row 2 changes bit 5 and row 5 bit 2.
        const auto mask = static_cast<std::uint16_t>(1u << bit);
        row = static_cast<std::uint16_t>(collide ? (row | mask) : (row & ~mask));
    };
    set(reach_[static_cast<size_t>(a)], b);
    set(reach_[static_cast<size_t>(b)], a);
}

bool PhysicsLayers::Collide(int a, int b) const {
    if (!IsValid(a) || !IsValid(b)) return false;
    return (reach_[static_cast<size_t>(a)] & (1u << b)) != 0;
}

LayerFilter PhysicsLayers::FilterOf(int layer) const {
    if (!IsValid(layer)) return {0, 0};
    return {static_cast<std::uint16_t>(1u << layer), reach_[static_cast<size_t>(layer)]};
}

}  // namespace platform
