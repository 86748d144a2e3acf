#include "engine/paint/PaintUndoHistory.h"

#include <cstring>

namespace pc {

void PaintUndoHistory::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    tilesX_ = (width + kTileSize - 1) / kTileSize;
    tilesY_ = (height + kTileSize - 1) / kTileSize;
    states_.clear();
}

void PaintUndoHistory::Store(int limit) {
    if (limit <= 0) {
        states_.clear();
        return;
    }
    State state;
    state.offsetOfTile.assign(static_cast<size_t>(tilesX_) * tilesY_, -1);
    states_.push_back(std::move(state));
    while (static_cast<int>(states_.size()) > limit) {
        states_.pop_front();
    }
}

PixelRect PaintUndoHistory::TileRect(int tile) const {
    PixelRect rect{tile % tilesX_ * kTileSize, tile / tilesX_ * kTileSize, kTileSize, kTileSize};
    return rect.Intersect({0, 0, width_, height_});
}

void PaintUndoHistory::BeforeWrite(const PixelRect& region, std::span<const uint8_t> rgba) {
    if (states_.empty() || region.empty()) {
        return;
    }
    State& state = states_.back();
    for (int tileY = region.y / kTileSize; tileY <= (region.yMax() - 1) / kTileSize; ++tileY) {
        for (int tileX = region.x / kTileSize; tileX <= (region.xMax() - 1) / kTileSize; ++tileX) {
            int tile = tileY * tilesX_ + tileX;
            if (state.offsetOfTile[tile] >= 0) {
                continue;
            }
            PixelRect rect = TileRect(tile);
            state.offsetOfTile[tile] = static_cast<int64_t>(state.saved.size());
            state.savedTiles.push_back(tile);
            for (int y = rect.y; y < rect.yMax(); ++y) {
                const uint8_t* row = rgba.data() + (static_cast<size_t>(y) * width_ + rect.x) * 4;
                state.saved.insert(state.saved.end(), row, row + rect.width * 4);
            }
        }
    }
}

bool PaintUndoHistory::Undo(std::span<uint8_t> rgba, std::vector<PixelRect>& restored) {
    if (states_.empty()) {
        return false;
    }
    const State& state = states_.back();
    for (int tile : state.savedTiles) {
        PixelRect rect = TileRect(tile);
        const uint8_t* source = state.saved.data() + state.offsetOfTile[tile];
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
