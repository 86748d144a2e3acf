#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/base/Log.h"

namespace pc {

/// Layer masks for ray casts: bit n stands for layer n (0 to 31) of GameObject::layer().
struct LayerMask {
    static constexpr uint32_t kEverything = 0xffffffffu;
    static constexpr int kLayerCount = 32;

    /// The mask of the given layers; a layer outside 0 to 31 is logged and left out.
    static uint32_t Of(std::initializer_list<int> layers) {
        uint32_t mask = 0;
        for (int layer : layers) {
            if (layer < 0 || layer >= kLayerCount) {
                Log::Error("LayerMask::Of: layer {} is outside 0 to 31", layer);
                continue;
            }
            mask |= 1u << layer;
        }
        return mask;
    }
    /// False for a layer outside 0 to 31.
    static constexpr bool Contains(uint32_t mask, int layer) {
        return layer >= 0 && layer < kLayerCount && (mask & (1u << layer)) != 0;
    }
};

} // namespace pc
