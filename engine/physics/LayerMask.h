// Collision layers: every object sits on one layer 0..31, and a mask is the set of layers a
// query considers, one bit per layer.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of the given layers; layers outside 0..31 are left out.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        std::uint32_t bits = 0;
        for (int layer : layers)
            if (IsValidLayer(layer)) bits |= 1u << layer;
        return LayerMask(bits);
    }

    static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

    // An object on a layer outside 0..31 is in no mask, not even Everything.
    constexpr bool Contains(int layer) const { return IsValidLayer(layer) && (value & (1u << layer)) != 0; }

    constexpr bool operator==(const LayerMask&) const = default;

    std::uint32_t value = 0;
};

}  // namespace engine
