#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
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
    std::size_t newestBytes() const { return states_.empty() ? 0 : states_.back().saved.size(); }

private:
    struct State {
        /// Per tile, where its copy starts in `saved`, or -1 while it is unchanged.
        std::vector<int64_t> offsetOfTile;
        std::vector<int> savedTiles;
        std::vector<uint8_t> saved;
    };

    PixelRect TileRect(int tile) const;

    int width_ = 0;
    int height_ = 0;
    int tilesX_ = 0;
    int tilesY_ = 0;
    std::deque<State> states_;
};

} // namespace pc
