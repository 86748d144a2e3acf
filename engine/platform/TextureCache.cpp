/*
 * Mirrors engine textures as SDL textures and remembers which of their texels are opaque. Get
 * creates or refreshes the SDL copy, comparing version numbers to see whether Upload has to
 * convert pixels again. IsOpaque answers for a rectangle from per-row runs that FindOpaqueRuns
 * works out on demand and that texture changes invalidate. Both caches are keyed by the texture's
 * address but hold only weak references, so DropExpired can clear out textures that are gone.
 * Texture rows run bottom first and SDL's top first, so each path between them flips y.
 */
#include "engine/platform/TextureCache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include <SDL.h>

#include "engine/base/Log.h"

namespace pc {

namespace {

/// Whether a texel of the format is fully opaque.
bool Opaque(const uint8_t* pixel, TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA32:
        return pixel[3] == 255;
    case TextureFormat::RGB24:
        return true;
    case TextureFormat::ARGB32:
    // In ARGB32 alpha is the first byte, and in Alpha8 it is the only one, so both test the same
    // position.
    case TextureFormat::Alpha8:
        return pixel[0] == 255;
    }
    return false;
}

void Destroy(SDL_Texture* texture) {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
}

} // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) {
        Destroy(entry.texture);
    }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) {
        return nullptr;
    }
    Entry& entry = entries_[texture.get()];
    // An address can be reused after a texture dies, so the weak reference is compared as well as
    // the key. A newly made entry has an empty reference and therefore also counts as stale.
    bool stale = entry.source.lock() != texture || entry.width != texture->width() ||
                 entry.height != texture->height();
    if (stale) {
        Destroy(entry.texture);
        entry = {texture, nullptr, 0, texture->width(), texture->height()};
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, entry.width, entry.height);
        if (entry.texture == nullptr) {
            Log::Error("Texture '{}' ({} x {}) cannot be drawn: {}", texture->name(), entry.width,
                       entry.height, SDL_GetError());
            // The entry stays with a null texture, so later calls return null without retrying or
            // logging until the source or its size changes.
            entry.version = texture->version();
            return nullptr;
        }
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
        // The whole texture is uploaded next, so the pending dirty rectangle is used up here;
        // otherwise the next change would send those texels again.
        if (dirtyRects_ == DirtyRects::Take) {
            texture->ConsumeDirtyRect();
        }
        Upload(entry, *texture, {0, 0, entry.width, entry.height});
        entry.version = texture->version();
        return entry.texture;
    }
    if (entry.texture != nullptr && entry.version != texture->version()) {
        // In Leave mode the dirty rectangle is kept for another renderer to consume, so this cache
        // cannot tell what changed and uploads everything.
        if (dirtyRects_ == DirtyRects::Leave) {
            Upload(entry, *texture, {0, 0, entry.width, entry.height});
        } else if (std::optional<PixelRect> dirty = texture->ConsumeDirtyRect()) {
            Upload(entry, *texture, *dirty);
        }
        entry.version = texture->version();
    }
    return entry.texture;
}

// Converts the part of rect that lies inside the texture to ARGB words in the staging buffer and
// sends it to SDL. The rectangle is in texture coordinates, with y counted from the bottom.
void TextureCache::Upload(Entry& entry, const Texture2D& source, const PixelRect& rect) {
    PixelRect area = rect.Intersect({0, 0, entry.width, entry.height});
    if (area.empty()) {
        return;
    }
    int bytesPerPixel = BytesPerPixel(source.format());
    std::span<const uint8_t> raw = source.rawData();
    staging_.resize(static_cast<size_t>(area.width) * area.height);
    // The texture's rows run bottom first, SDL's top first.
    for (int row = 0; row < area.height; ++row) {
        // Output starts with the area's topmost row: for y 10 and height 20, yMax is 30, so row 0
        // reads source row 29 and row 19 reads source row 10.
        int sourceY = area.yMax() - 1 - row;
        const uint8_t* in =
            raw.data() + (static_cast<size_t>(sourceY) * entry.width + area.x) * bytesPerPixel;
        uint32_t* out = staging_.data() + static_cast<size_t>(row) * area.width;
        if (source.format() == TextureFormat::RGBA32) {
            // Most textures: a word's red and blue swap places, a loop the compiler widens.
            static_assert(std::endian::native == std::endian::little);
            for (int x = 0; x < area.width; ++x) {
                uint32_t word;
                // The copy avoids reading a 32-bit word through a byte pointer that may not be
                // aligned. Bytes 11 22 33 44 load as 0x44332211 and are stored as 0x44112233, with
                // alpha and green left in place.
                std::memcpy(&word, in + static_cast<size_t>(x) * 4, 4);
                out[x] = (word & 0xff00ff00u) | ((word & 0xffu) << 16) | ((word >> 16) & 0xffu);
            }
            continue;
        }
        for (int x = 0; x < area.width; ++x) {
            out[x] = TexelToArgb(in + static_cast<size_t>(x) * bytesPerPixel, source.format());
        }
    }
    // The area's top edge becomes its distance from the texture's top: in a texture 100 high, yMax
    // 30 gives a target y of 70.
    SDL_Rect target{area.x, entry.height - area.yMax(), area.width, area.height};
    SDL_UpdateTexture(entry.texture, &target, staging_.data(),
                      area.width * static_cast<int>(sizeof(uint32_t)));
    uploadedPixels_ += static_cast<int64_t>(area.width) * area.height;
}

// Tells whether every texel of the rectangle is opaque, with y counted from the top as in SDL.
// Empty rectangles and those reaching outside the texture give false, so a caller cannot skip
// blending on their account.
bool TextureCache::IsOpaque(const std::shared_ptr<Texture2D>& texture, int x, int y, int width,
                            int height) {
    if (!texture || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > texture->width() ||
        y + height > texture->height()) {
        return false;
    }
    Opacity& opacity = opacity_[texture.get()];
    const size_t rowCount = static_cast<size_t>(texture->height());
    if (opacity.source.lock() != texture || opacity.rows.size() != rowCount) {
        // A new or replaced texture starts with all rows unknown; rows are scanned only when a
        // query reaches them.
        opacity = {texture, texture->version(), std::vector<std::optional<OpaqueRuns>>(rowCount)};
    } else if (opacity.version != texture->version()) {
        // Forget the rows the texture changed since (its rows run bottom first).
        const PixelRegion changes = texture->ChangedSince(opacity.version);
        for (const PixelRect& changed : changes.rects()) {
            PixelRect rows = changed.Intersect({0, 0, texture->width(), texture->height()});
            for (int row = rows.y; row < rows.yMax(); ++row) {
                // Changed rows are counted from the bottom and the cached ones from the top: with
                // 100 rows, texture row 10 clears entry 89.
                opacity.rows[rowCount - 1 - static_cast<size_t>(row)].reset();
            }
        }
        opacity.version = texture->version();
    }
    for (int row = y; row < y + height; ++row) {
        std::optional<OpaqueRuns>& known = opacity.rows[static_cast<size_t>(row)];
        if (!known) {
            known = FindOpaqueRuns(*texture, row);
        }
        // The last run starting at or before x must reach past the rectangle.
        auto after = std::upper_bound(known->begin(), known->end(), x,
                                      [](int at, const auto& run) { return at < run.first; });
        if (after == known->begin() || std::prev(after)->second < x + width) {
            return false;
        }
    }
    return true;
}

// Returns the row's opaque stretches as pairs of first texel and one past the last, in rising
// order and with a gap between them, which the binary search in IsOpaque relies on.
TextureCache::OpaqueRuns TextureCache::FindOpaqueRuns(const Texture2D& source, int row) {
    const int width = source.width();
    const int bytesPerPixel = BytesPerPixel(source.format());
    // SDL's rows run top first, the texture's bottom first.
    const uint8_t* in = source.rawData().data() +
                        static_cast<size_t>(source.height() - 1 - row) * width * bytesPerPixel;
    OpaqueRuns runs;
    for (int x = 0; x < width;) {
        while (x < width && !Opaque(in + static_cast<size_t>(x) * bytesPerPixel, source.format())) {
            ++x;
        }
        int start = x;
        while (x < width && Opaque(in + static_cast<size_t>(x) * bytesPerPixel, source.format())) {
            ++x;
        }
        // At the end of a row that closes with texels that are not opaque, x equals start and no
        // empty run is added.
        if (x > start) {
            runs.emplace_back(start, x);
        }
    }
    return runs;
}

// Forgets textures that no longer exist elsewhere. The SDL texture is destroyed before its entry
// is erased, since the entry holds only a raw pointer; opacity entries own nothing from SDL and
// can simply go.
void TextureCache::DropExpired() {
    std::erase_if(entries_, [](auto& item) {
        if (!item.second.source.expired()) {
            return false;
        }
        Destroy(item.second.texture);
        return true;
    });
    std::erase_if(opacity_, [](const auto& item) { return item.second.source.expired(); });
}

} // namespace pc
