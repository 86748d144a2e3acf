#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

/// The SDL textures behind the Texture2Ds a renderer draws, made in the target's pixel format
/// (32-bit ARGB, top row first) with nearest sampling. A texture whose version moved uploads only
/// its dirty rectangle; entries of textures that no longer exist are dropped.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The SDL texture with `texture`'s current pixels; null when it has no pixels or SDL
    /// cannot make one (logged once per texture).
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
    /// Forgets the textures that no longer exist.
    void DropExpired();
    /// Pixels uploaded since the cache was made.
    int64_t uploadedPixels() const { return uploadedPixels_; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
    };

    void Upload(Entry& entry, const Texture2D& source, const PixelRect& rect);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::vector<uint32_t> staging_;
    int64_t uploadedPixels_ = 0;
};

} // namespace pc
