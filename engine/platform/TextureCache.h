#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture2D.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

/// A texel of the format as 32-bit ARGB (the renderer's format).
inline uint32_t TexelToArgb(const uint8_t* pixel, TextureFormat format) {
    auto pack = [](uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        return (a << 24) | (r << 16) | (g << 8) | b;
    };
    switch (format) {
    case TextureFormat::RGBA32:
        return pack(pixel[0], pixel[1], pixel[2], pixel[3]);
    case TextureFormat::RGB24:
        return pack(pixel[0], pixel[1], pixel[2], 255);
    case TextureFormat::ARGB32:
        return pack(pixel[1], pixel[2], pixel[3], pixel[0]);
    case TextureFormat::Alpha8:
        return pack(255, 255, 255, pixel[0]);
    }
    return 0;
}

/// Whether a texture cache takes the textures' dirty rectangles (the long-lived cache of the
/// screen, which then uploads only them) or leaves them for that one (a one-off capture, which
/// uploads whole textures).
enum class DirtyRects { Take, Leave };

/// The SDL textures behind the Texture2Ds a renderer draws, made in the target's pixel format
/// (32-bit ARGB, top row first) with nearest sampling. A texture whose version moved uploads again
/// (only its dirty rectangle when the cache takes them); entries of textures that no longer exist
/// are dropped.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, DirtyRects dirtyRects)
        : renderer_(renderer), dirtyRects_(dirtyRects) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The SDL texture with `texture`'s current pixels; null when it has no pixels or SDL
    /// cannot make one (logged once per texture).
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
    /// Whether every texel of `texture` in the rectangle (in SDL's texel rows, top first) is
    /// opaque, so that copying it blended and copying it as it is make the same picture. Needs
    /// no upload. Each row's opaque runs are found when first asked about (the answer stops at
    /// the first row that fails) and kept until the texture publishes a change to that row.
    bool IsOpaque(const std::shared_ptr<Texture2D>& texture, int x, int y, int width, int height);
    /// Forgets the textures that no longer exist.
    void DropExpired();
    /// Pixels uploaded since the cache was made.
    int64_t uploadedPixels() const { return uploadedPixels_; }

private:
    /// A row's runs of opaque texels, [start, end), left to right.
    using OpaqueRuns = std::vector<std::pair<int, int>>;

    struct Entry {
        std::weak_ptr<Texture2D> source;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
    };
    /// What is known of a texture's opaque texels, as of its version.
    struct Opacity {
        std::weak_ptr<Texture2D> source;
        uint64_t version = 0;
        /// Per SDL row (top first); nothing until the row is asked about.
        std::vector<std::optional<OpaqueRuns>> rows;
    };

    /// The opaque runs of an SDL row (top first) of the texture's pixels.
    static OpaqueRuns FindOpaqueRuns(const Texture2D& source, int row);

    void Upload(Entry& entry, const Texture2D& source, const PixelRect& rect);

    SDL_Renderer* renderer_;
    DirtyRects dirtyRects_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    std::unordered_map<const Texture2D*, Opacity> opacity_;
    std::vector<uint32_t> staging_;
    int64_t uploadedPixels_ = 0;
};

} // namespace pc
