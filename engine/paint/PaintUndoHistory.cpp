/*
 * Keeps undo states as sparse copies of square tiles. Store opens an empty state, BeforeWrite
 * fills the newest one with the old pixels as tiles are first touched, and Undo copies them back
 * and removes the state. Reset must have set the picture's size first, and a write made without
 * BeforeWrite leaves pixels that Undo cannot bring back.
 */
#include "engine/paint/PaintUndoHistory.h"

#include <algorithm>
#include <cstring>

namespace pc {

void PaintUndoHistory::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    // Rounded up so that a partial tile at the edge counts: width 100 gives (100 + 31) / 32 = 4
    // tiles, the last one 4 texels wide.
    tilesX_ = (width + kTileSize - 1) / kTileSize;
    tilesY_ = (height + kTileSize - 1) / kTileSize;
    states_.clear();
}

void PaintUndoHistory::Store(int limit) {
    if (limit <= 0) {
        states_.clear();
        return;
    }
    // More than `limit` states can be present only when the limit was lowered since the last call.
    while (static_cast<int>(states_.size()) > limit) {
        states_.pop_front();
    }
    State state;
    if (static_cast<int>(states_.size()) == limit) {
        // The oldest state goes; its buffers are reused, which spares fresh pages each stroke.
        state = std::move(states_.front());
        states_.pop_front();
        // The blocks stay allocated; slots start from 0 again and overwrite them.
        state.savedTiles.clear();
        state.bytes = 0;
    }
    state.slotOfTile.assign(static_cast<size_t>(tilesX_) * tilesY_, -1);
    states_.push_back(std::move(state));
}

PixelRect PaintUndoHistory::TileRect(int tile) const {
    // At width 100 (4 tiles a row) tile 7 is column 3, row 1, so it starts at 96, 32 and is
    // clipped to 4 texels wide.
    PixelRect rect{tile % tilesX_ * kTileSize, tile / tilesX_ * kTileSize, kTileSize, kTileSize};
    return rect.Intersect({0, 0, width_, height_});
}

void PaintUndoHistory::BeforeWrite(const PixelRect& region, std::span<const uint8_t> rgba) {
    if (states_.empty() || region.empty()) {
        return;
    }
    State& state = states_.back();
    // The last texel inside the region picks the last tile: x 30 with width 4 touches tiles 30 /
    // 32 = 0 to 33 / 32 = 1. The region must lie within the picture, as the tile index is not
    // checked.
    for (int tileY = region.y / kTileSize; tileY <= (region.yMax() - 1) / kTileSize; ++tileY) {
        for (int tileX = region.x / kTileSize; tileX <= (region.xMax() - 1) / kTileSize; ++tileX) {
            int tile = tileY * tilesX_ + tileX;
            // The slot already holds the pixels as they were at Store; copying again would replace
            // them with newer ones.
            if (state.slotOfTile[tile] >= 0) {
                continue;
            }
            int slot = static_cast<int>(state.savedTiles.size());
            // Slot 64 is the first to need block 1, which a recycled state may already have.
            if (static_cast<size_t>(slot / kTilesPerBlock) == state.blocks.size()) {
                state.blocks.push_back(
                    std::make_unique_for_overwrite<uint8_t[]>(kTilesPerBlock * kTileBytes));
            }
            state.slotOfTile[tile] = slot;
            state.savedTiles.push_back(tile);
            PixelRect rect = TileRect(tile);
            size_t rowBytes = static_cast<size_t>(rect.width) * 4;
            uint8_t* copy = state.Slot(slot);
            for (int y = rect.y; y < rect.yMax(); ++y) {
                std::memcpy(copy, rgba.data() + (static_cast<size_t>(y) * width_ + rect.x) * 4,
                            rowBytes);
                // Rows are packed at the clipped width; Undo reads them back through the same
                // TileRect.
                copy += rowBytes;
            }
            state.bytes += rowBytes * rect.height;
        }
    }
}

bool PaintUndoHistory::Undo(std::span<uint8_t> rgba, std::vector<PixelRect>& restored) {
    if (states_.empty()) {
        return false;
    }
    const State& state = states_.back();
    for (size_t slot = 0; slot < state.savedTiles.size(); ++slot) {
        int tile = state.savedTiles[slot];
        PixelRect rect = TileRect(tile);
        const uint8_t* source = state.Slot(static_cast<int>(slot));
        for (int y = rect.y; y < rect.yMax(); ++y) {
            std::memcpy(rgba.data() + (static_cast<size_t>(y) * width_ + rect.x) * 4, source,
                        static_cast<size_t>(rect.width) * 4);
            source += rect.width * 4;
        }
        restored.push_back(rect);
    }
    states_.pop_back();
    return true;
}

} // namespace pc
