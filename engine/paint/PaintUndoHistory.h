#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/PixelRect.h"

namespace pc {

/// The stored states of one RGBA32 picture, newest last. A state keeps copies only of the tiles
/// that changed after it was stored: the first write to a tile since then saves the tile's
/// content first (BeforeWrite), so undoing restores exactly those tiles.
class PaintUndoHistory {
public:
    static constexpr int kTileSize = 32;

    /// Forgets every state and takes the picture's size.
    void Reset(int width, int height);
    /// Stores the picture's current state; the oldest states go beyond `limit` (a limit of 0
    /// or less stores nothing).
    void Store(int limit);
    /// To be called before writing `region` of `rgba`: saves the tiles it touches that the
    /// newest state has not saved yet.
    void BeforeWrite(const PixelRect& region, std::span<const uint8_t> rgba);
    /// Puts the newest state back into `rgba` and drops it, adding the rectangles written to
    /// `restored`. False (nothing written) when no state is stored.
    bool Undo(std::span<uint8_t> rgba, std::vector<PixelRect>& restored);
    /// Forgets every state.
    void Clear() { states_.clear(); }

    int count() const { return static_cast<int>(states_.size()); }
    /// Pixel bytes kept by the newest state; 0 when none is stored.
    std::size_t newestBytes() const { return states_.empty() ? 0 : states_.back().bytes; }

private:
    static constexpr std::size_t kTileBytes = std::size_t{kTileSize} * kTileSize * 4;
    static constexpr int kTilesPerBlock = 64;

    struct State {
        /// Per tile, its slot among the saved ones, or -1 while it is unchanged.
        std::vector<int> slotOfTile;
        /// The saved tiles by slot.
        std::vector<int> savedTiles;
        /// The copies, a whole tile's room per slot, kTilesPerBlock slots a block: a block is
        /// never moved, so saving a tile never copies the ones saved before it.
        std::vector<std::unique_ptr<uint8_t[]>> blocks;
        std::size_t bytes = 0;

        uint8_t* Slot(int slot) const {
            return blocks[static_cast<std::size_t>(slot / kTilesPerBlock)].get() +
                   static_cast<std::size_t>(slot % kTilesPerBlock) * kTileBytes;
        }
    };

    PixelRect TileRect(int tile) const;

    int width_ = 0;
    int height_ = 0;
    int tilesX_ = 0;
    int tilesY_ = 0;
    std::deque<State> states_;
};

} // namespace pc
