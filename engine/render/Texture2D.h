#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Asset.h"
#include "engine/base/Memory.h"
#include "engine/image/Image.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/PixelRect.h"
#include "engine/render/PixelRegion.h"

namespace pc {

/// How a texture stores one pixel, channel bytes in memory order.
enum class TextureFormat {
    RGBA32, ///< red, green, blue, alpha
    RGB24,  ///< red, green, blue; reads with alpha 1
    ARGB32, ///< alpha, red, green, blue
    Alpha8, ///< alpha only; reads as white with that alpha
};

/// Bytes one pixel takes in the format.
int BytesPerPixel(TextureFormat format);

/// A CPU-side picture with 8-bit channels that materials, sprites and the painting code read
/// and write. Textures are shared by several owners (materials, sprites, whoever loaded them),
/// so they are held by std::shared_ptr<Texture2D>.
///
/// Row order: row 0 is the bottom row. GetPixel(x, 0) is the bottom-left pixel, texture
/// coordinate v = 0 is the bottom edge, and the raw bytes hold the bottom row first (row y
/// starts at byte y * width * BytesPerPixel). Images (engine/image) hold the top row first; the
/// conversions below flip the rows.
///
/// Writes collect a dirty rectangle; Apply publishes them by moving the version on. A renderer
/// uploads when the version has moved and takes the rectangle with ConsumeDirtyRect. Readers
/// that derive pixels of their own from a texture (shader effects) ask ChangedSince instead,
/// which consumes nothing: the texture keeps the region each of its last Applys published (the
/// rectangles written, a few at most), so any number of readers can follow it without taking the
/// renderer's rectangle away.
/// The bilinear read of Texture2D::GetPixelBilinear over a `width` x `height` grid of texels,
/// for readers that fetch a texel their own way: `texelAt(x, y)` gives the colour of texel
/// (x, y), clamping a column or row one past the last to the last.
template <typename TexelAt>
Color BilinearRead(float u, float v, int width, int height, const TexelAt& texelAt) {
    u = std::isfinite(u) ? u : 0.0f;
    v = std::isfinite(v) ? v : 0.0f;
    // Clamping before the floor keeps huge coordinates from overflowing the int conversion.
    float px = std::clamp(u * width - 0.5f, 0.0f, static_cast<float>(width - 1));
    float py = std::clamp(v * height - 0.5f, 0.0f, static_cast<float>(height - 1));
    int x0 = static_cast<int>(std::floor(px));
    int y0 = static_cast<int>(std::floor(py));
    float tx = px - x0;
    float ty = py - y0;
    Color bottom = Color::Lerp(texelAt(x0, y0), texelAt(x0 + 1, y0), tx);
    Color top = Color::Lerp(texelAt(x0, y0 + 1), texelAt(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

class Texture2D : public Asset {
public:
    /// A texture of that size filled with transparent black. Negative sizes are an error and
    /// count as 0; a texture may be 0 pixels wide or high (it then has no pixels).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              std::string name = {});
    /// Its pixel buffer is kept for reuse (ReusableBuffers).
    ~Texture2D() override;
    Texture2D(const Texture2D&) = default;
    Texture2D& operator=(const Texture2D&) = default;
    static std::shared_ptr<Texture2D> Create(int width, int height,
                                             TextureFormat format = TextureFormat::RGBA32,
                                             std::string name = {});
    /// A texture holding the image (its size, converted to `format`), already applied.
    static std::shared_ptr<Texture2D> FromImage(const Image& image,
                                                TextureFormat format = TextureFormat::RGBA32,
                                                std::string name = {});
    /// As above, taking over the image's pixel buffer when the format is RGBA32 (a decoded
    /// content file: no second buffer of its size).
    static std::shared_ptr<Texture2D>
    FromImage(Image&& image, TextureFormat format = TextureFormat::RGBA32, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    /// Can be empty.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Pixels

    /// The pixel at (x, y), coordinates clamped to the texture; clear when it has no pixels.
    Color GetPixel(int x, int y) const;
    /// Writes one pixel, coordinates clamped to the texture; channels are clamped to [0, 1]
    /// and rounded to 8 bits. Ignored when the texture has no pixels.
    void SetPixel(int x, int y, const Color& color);
    /// Blends the four texels around texture coordinate (u, v) (0 to 1, v = 0 at the bottom).
    /// Texel centres sit at (x + 0.5) / width; beyond the outer centres the edge texels hold.
    Color GetPixelBilinear(float u, float v) const;
    /// Every pixel, bottom row first, left to right (index y * width + x).
    std::vector<Color> GetPixels() const;
    /// Writes every pixel from an array laid out as GetPixels returns it. An array of another
    /// length is an error and changes nothing.
    void SetPixels(std::span<const Color> pixels);
    /// Sets every pixel to the colour.
    void Fill(const Color& color);
    /// Reads a rectangle of the active render target (RenderTexture::SetActive), measured in
    /// pixels from its bottom-left corner, into this texture with its bottom-left corner at
    /// (destX, destY). Parts outside either texture are skipped with an error line, and so is
    /// the whole read when no render target is active. Call Apply afterwards.
    void ReadPixels(const Rect& source, int destX, int destY);

    // Raw bytes

    /// The pixel bytes, layout as described above.
    std::span<const uint8_t> rawData() const { return pixels_; }
    /// The pixel bytes for writing; `changed` (clamped to the texture) joins the dirty
    /// rectangle. Call Apply once the writes are done.
    std::span<uint8_t> EditRawData(const PixelRect& changed);

    // Images

    /// This texture as an image, top row first.
    Image ToImage() const;
    /// Takes the image's size and pixels (converted to this texture's format) and applies.
    /// An image whose byte count does not match its size is an error and changes nothing.
    void LoadImage(const Image& image);
    /// As above; an RGBA32 texture takes over the image's buffer, leaving the image empty.
    void LoadImage(Image&& image);

    /// The pixel bytes of every texture alive now, in every format (render targets too): what
    /// the run holds in pictures.
    static int64_t LiveBytes();

    // Change tracking

    /// How many of the latest Applys ChangedSince tells apart.
    static constexpr int kChangeHistory = 8;

    /// Publishes the writes since the last Apply.
    void Apply();
    /// Moves on at every Apply; a new texture starts at 1 with all of it dirty.
    uint64_t version() const { return version_; }
    /// The smallest rectangle holding every pixel written since the dirty rectangle was last
    /// consumed; nothing when no pixel was written.
    std::optional<PixelRect> dirtyRect() const;
    /// Returns the dirty rectangle and starts a new, empty one.
    std::optional<PixelRect> ConsumeDirtyRect();
    /// The pixels published by the Applys after `version` (the rectangles written, some joined):
    /// empty when `version` is the current one, the whole texture when `version` is older than
    /// the last kChangeHistory Applys or not a version of this texture.
    PixelRegion ChangedSince(uint64_t version) const;

private:
    /// This texture's share of LiveBytes: its pixel bytes, counted while it lives (a copy
    /// counts its own).
    class CountedBytes {
    public:
        CountedBytes() = default;
        CountedBytes(const CountedBytes& other) { Set(other.bytes_); }
        CountedBytes& operator=(const CountedBytes& other) {
            Set(other.bytes_);
            return *this;
        }
        ~CountedBytes() { Set(0); }
        void Set(size_t bytes);

    private:
        size_t bytes_ = 0;
    };

    /// Resizes the pixel buffer; its bytes are 0 with ReusableBuffers::Contents::Zero, otherwise
    /// left for the caller to write every one.
    void Reshape(int width, int height, ReusableBuffers::Contents contents);
    void MarkDirty(const PixelRect& region) {
        dirty_ = dirty_.Union(region);
        unpublished_.Add(region);
    }
    PixelRect bounds() const { return {0, 0, width_, height_}; }
    uint8_t* PixelAt(int x, int y) { return pixels_.data() + ByteOffset(x, y); }
    const uint8_t* PixelAt(int x, int y) const { return pixels_.data() + ByteOffset(x, y); }
    size_t ByteOffset(int x, int y) const {
        return (static_cast<size_t>(y) * width_ + x) * bytesPerPixel_;
    }

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    int bytesPerPixel_ = 4;
    std::string name_;
    std::vector<uint8_t> pixels_;
    CountedBytes counted_;
    uint64_t version_ = 1;
    PixelRect dirty_;
    /// Written since the last Apply.
    PixelRegion unpublished_;
    /// What the Apply that made version v published, at v % kChangeHistory.
    std::array<PixelRegion, kChangeHistory> published_{};
};

} // namespace pc
