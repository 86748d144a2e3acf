/*
 * Holds a texture's pixels in CPU memory, in one of four byte layouts with the bottom row first,
 * and converts to and from Color through Decode and Encode. Edits change the buffer at once and
 * are noted in two records. One is a single dirty rectangle that ConsumeDirtyRect hands over and
 * empties; the other gathers regions until Apply files them under a new version, for ChangedSince
 * to answer from. So edits come first and Apply after them, or readers that go by version do not
 * learn of the change. Images store their top row first, so loading and exporting flip the rows.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"

namespace pc {

namespace {

using Rgba8 = std::array<uint8_t, 4>;

// Rounds to the nearest byte rather than truncating: 0.5 gives 127.5, stored as 128. Values
// outside 0 to 1 are clamped, so brighter colours do not survive a write.
uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) {
        return 0; // also NaN
    }
    if (channel >= 1.0f) {
        return 255;
    }
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

Rgba8 ToBytes(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color FromBytes(const Rgba8& bytes) {
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Widens a stored pixel to RGBA order. Channels the format lacks read as full: RGB24 is opaque,
// and Alpha8 is white with the stored alpha.
Rgba8 Decode(const uint8_t* pixel, TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA32:
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    case TextureFormat::RGB24:
        return {pixel[0], pixel[1], pixel[2], 255};
    case TextureFormat::ARGB32:
        return {pixel[1], pixel[2], pixel[3], pixel[0]};
    case TextureFormat::Alpha8:
        return {255, 255, 255, pixel[0]};
    }
    return {};
}

// The reverse of Decode, dropping what the format cannot hold: RGB24 loses alpha and Alpha8 loses
// colour, so a pixel may not read back as it was written.
void Encode(uint8_t* pixel, TextureFormat format, const Rgba8& rgba) {
    switch (format) {
    case TextureFormat::RGBA32:
        std::memcpy(pixel, rgba.data(), 4);
        break;
    case TextureFormat::RGB24:
        std::memcpy(pixel, rgba.data(), 3);
        break;
    case TextureFormat::ARGB32:
        pixel[0] = rgba[3];
        std::memcpy(pixel + 1, rgba.data(), 3);
        break;
    case TextureFormat::Alpha8:
        pixel[0] = rgba[3];
        break;
    }
}

// A function-local static is initialised at first use, so even a texture made during static
// initialisation finds the total ready. It is atomic because textures on different threads may
// update it.
std::atomic<int64_t>& LiveByteTotal() {
    static std::atomic<int64_t> total{0};
    return total;
}

// A negative size cast to size_t in Reshape would become an enormous allocation.
int CheckedSize(int size, const char* what) {
    if (size < 0) {
        Log::Error("Texture2D: {} {} is negative; using 0", what, size);
        return 0;
    }
    return size;
}

} // namespace

int BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA32:
    case TextureFormat::ARGB32:
        return 4;
    case TextureFormat::RGB24:
        return 3;
    case TextureFormat::Alpha8:
        return 1;
    }
    return 4;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : format_(format), bytesPerPixel_(BytesPerPixel(format)), name_(std::move(name)) {
    // Zeroed, because a new texture can be read before anything is written to it.
    Reshape(CheckedSize(width, "width"), CheckedSize(height, "height"),
            ReusableBuffers::Contents::Zero);
    // Version 1 already holds the first pixels.
    unpublished_.Clear();
}

Texture2D::~Texture2D() {
    ReusableBuffers::Give(std::move(pixels_));
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format,
                                             std::string name) {
    return std::make_shared<Texture2D>(width, height, format, std::move(name));
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const Image& image, TextureFormat format,
                                                std::string name) {
    // Starts empty and lets LoadImage set the size. An image that LoadImage refuses therefore
    // gives an empty 0 x 0 texture, not null.
    auto texture = Create(0, 0, format, std::move(name));
    texture->LoadImage(image);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromImage(Image&& image, TextureFormat format,
                                                std::string name) {
    auto texture = Create(0, 0, format, std::move(name));
    // With RGBA32 the image's buffer becomes the texture's own; other formats still convert pixel
    // by pixel.
    texture->LoadImage(std::move(image));
    return texture;
}

int64_t Texture2D::LiveBytes() {
    return LiveByteTotal().load();
}

void Texture2D::CountedBytes::Set(size_t bytes) {
    // Adds only the difference from the last count, signed so that shrinking works: going from 400
    // bytes to 100 adds -300.
    LiveByteTotal() += static_cast<int64_t>(bytes) - static_cast<int64_t>(bytes_);
    bytes_ = bytes;
}

// Replaces the buffer without keeping old pixels, and marks the whole new area in both change
// records. With Contents::Any the caller must overwrite every byte, since the buffer may hold
// leftovers.
void Texture2D::Reshape(int width, int height, ReusableBuffers::Contents contents) {
    width_ = width;
    height_ = height;
    ReusableBuffers::Give(std::move(pixels_));
    // The cast comes first so the product is computed in size_t: 30000 x 30000 x 4 would overflow
    // an int.
    pixels_ = ReusableBuffers::Take(static_cast<size_t>(width) * height * bytesPerPixel_, contents);
    counted_.Set(pixels_.size());
    dirty_ = bounds();
    unpublished_ = PixelRegion(bounds());
}

Color Texture2D::GetPixel(int x, int y) const {
    // Must precede the clamps: with a width or height of 0 the upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    if (pixels_.empty()) {
        return Color::clear();
    }
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return FromBytes(Decode(PixelAt(x, y), format_));
}

// Coordinates outside the texture are clamped, not ignored: x = 9 on a texture 4 wide writes
// column 3.
void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (pixels_.empty()) {
        return;
    }
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    Encode(PixelAt(x, y), format_, ToBytes(color));
    MarkDirty({x, y, 1, 1});
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty()) {
        return Color::clear();
    }
    // Reading through GetPixel clamps neighbours beyond an edge to the edge pixel.
    return BilinearRead(u, v, width_, height_, [this](int x, int y) { return GetPixel(x, y); });
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(static_cast<size_t>(width_) * height_);
    for (size_t offset = 0; offset < pixels_.size(); offset += bytesPerPixel_) {
        colors.push_back(FromBytes(Decode(pixels_.data() + offset, format_)));
    }
    return colors;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // The count must match exactly; otherwise the pixels stay as they were. Colours run row by row
    // from the bottom.
    if (colors.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("Texture2D.SetPixels on '{}': {} colours given for {} x {} pixels", name_,
                   colors.size(), width_, height_);
        return;
    }
    uint8_t* pixel = pixels_.data();
    for (const Color& color : colors) {
        Encode(pixel, format_, ToBytes(color));
        pixel += bytesPerPixel_;
    }
    MarkDirty(bounds());
}

void Texture2D::Fill(const Color& color) {
    // Converted once, outside the loop, as every pixel gets the same bytes.
    Rgba8 rgba = ToBytes(color);
    for (size_t offset = 0; offset < pixels_.size(); offset += bytesPerPixel_) {
        Encode(pixels_.data() + offset, format_, rgba);
    }
    MarkDirty(bounds());
}

// Copies a rectangle of the active render target here. A rectangle that sticks out on either side
// is logged as an error, yet the part that fits is still copied.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    std::shared_ptr<RenderTexture> target = RenderTexture::active();
    if (!target) {
        Log::Error("Texture2D.ReadPixels on '{}': no render target is active; call "
                   "RenderTexture::SetActive first",
                   name_);
        return;
    }
    const Texture2D& from = *target->texture();
    PixelRect wanted{
        static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
        static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
    if (wanted.empty()) {
        return;
    }
    // Clip to the source, then shift into this texture and clip again.
    PixelRect read = wanted.Intersect(from.bounds());
    // Whatever was clipped from the source's left or bottom shifts the destination by the same
    // amount. A 4 x 4 read from x = -2 to destX 0 keeps source columns 0 and 1, which land in
    // columns 2 and 3.
    PixelRect written =
        PixelRect{destX + read.x - wanted.x, destY + read.y - wanted.y, read.width, read.height}
            .Intersect(bounds());
    if (written != PixelRect{destX, destY, wanted.width, wanted.height}) {
        Log::Error("Texture2D.ReadPixels on '{}': rectangle ({}, {}, {}, {}) to ({}, {}) lies "
                   "partly outside the {} x {} target or the {} x {} texture",
                   name_, wanted.x, wanted.y, wanted.width, wanted.height, destX, destY,
                   from.width_, from.height_, width_, height_);
    }
    if (written.empty()) {
        return;
    }
    // Maps a destination pixel back to its source. In the example above it is -2, so column 2
    // reads source column 0.
    int offsetX = wanted.x - destX;
    int offsetY = wanted.y - destY;
    for (int y = written.y; y < written.yMax(); ++y) {
        const uint8_t* in = from.PixelAt(written.x + offsetX, y + offsetY);
        uint8_t* out = PixelAt(written.x, y);
        if (format_ == from.format_) {
            // memmove: the destination may be the target's own colour buffer.
            std::memmove(out, in, static_cast<size_t>(written.width) * bytesPerPixel_);
            continue;
        }
        // The formats differ, so the two pointers advance by their own pixel sizes.
        for (int x = 0; x < written.width; ++x) {
            Encode(out, format_, Decode(in, from.format_));
            in += from.bytesPerPixel_;
            out += bytesPerPixel_;
        }
    }
    MarkDirty(written);
}

// Marks the region before the caller has written anything, so it must cover all the bytes the
// caller will change. The span itself covers the whole buffer, and it must not be used after a
// load replaces that buffer.
std::span<uint8_t> Texture2D::EditRawData(const PixelRect& changed) {
    MarkDirty(changed.Intersect(bounds()));
    return pixels_;
}

Image Texture2D::ToImage() const {
    Image image{width_, height_, std::vector<uint8_t>(static_cast<size_t>(width_) * height_ * 4)};
    uint8_t* out = image.rgba.data();
    // Walks from the highest row down, because the image wants its top row first.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            Rgba8 rgba = Decode(PixelAt(x, y), format_);
            std::memcpy(out, rgba.data(), 4);
            out += 4;
        }
    }
    return image;
}

void Texture2D::LoadImage(Image&& image) {
    // Only a well-formed image already in RGBA32 layout can hand over its buffer. The copying
    // overload takes the rest: it converts, or logs the error for a bad size, and leaves the
    // caller's image untouched.
    if (format_ != TextureFormat::RGBA32 || image.width < 0 || image.height < 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        LoadImage(std::as_const(image));
        return;
    }
    width_ = image.width;
    height_ = image.height;
    ReusableBuffers::Give(std::move(pixels_));
    pixels_ = std::move(image.rgba);
    counted_.Set(pixels_.size());
    image = Image{};
    // The image's rows top first, the texture's bottom first: the rows swap in place, through
    // a row of scratch.
    size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> scratch(rowBytes);
    // Half the height is enough, as each step places two rows. With 5 rows, 0 swaps with 4 and 1
    // with 3, while row 2 stays put.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* low = PixelAt(0, y);
        uint8_t* high = PixelAt(0, height_ - 1 - y);
        std::memcpy(scratch.data(), low, rowBytes);
        std::memcpy(low, high, rowBytes);
        std::memcpy(high, scratch.data(), rowBytes);
    }
    dirty_ = bounds();
    unpublished_ = PixelRegion(bounds());
    Apply();
}

void Texture2D::LoadImage(const Image& image) {
    // Checked before Reshape, so a refused image leaves the old size and pixels in place.
    if (image.width < 0 || image.height < 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Texture2D.LoadImage on '{}': a {} x {} image needs {} bytes, it has {}", name_,
                   image.width, image.height, static_cast<int64_t>(image.width) * image.height * 4,
                   image.rgba.size());
        return;
    }
    // The old contents need no clearing, because the loops below write every pixel.
    Reshape(image.width, image.height, ReusableBuffers::Contents::Any);
    const uint8_t* in = image.rgba.data();
    if (format_ == TextureFormat::RGBA32) {
        // The image's rows top first, the texture's bottom first: one copy per row.
        size_t rowBytes = static_cast<size_t>(width_) * 4;
        for (int y = height_ - 1; y >= 0; --y, in += rowBytes) {
            std::memcpy(PixelAt(0, y), in, rowBytes);
        }
        Apply();
        return;
    }
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            Encode(PixelAt(x, y), format_, {in[0], in[1], in[2], in[3]});
            in += 4;
        }
    }
    Apply();
}

// Publishes the edits gathered since the last call as one new version. The version moves even when
// nothing was edited, with an empty region filed for it. The dirty rectangle is left for
// ConsumeDirtyRect.
void Texture2D::Apply() {
    ++version_;
    // Assigned, not moved: each slot keeps its storage from one round of the history to the next.
    published_[version_ % kChangeHistory] = unpublished_;
    unpublished_.Clear();
}

PixelRegion Texture2D::ChangedSince(uint64_t version) const {
    // The whole texture is the answer when the history cannot tell: a reader that has seen nothing
    // (0), a version not yet reached, or one too far back. With a history of 4 at version 10, a
    // reader at 6 needs versions 7 to 10, which are all kept; one at 5 also needs 6, whose slot
    // version 10 has reused.
    if (version == 0 || version > version_ || version_ - version > kChangeHistory) {
        return PixelRegion(bounds());
    }
    PixelRegion changed;
    // A reader already at the current version skips the loop and gets an empty region.
    for (uint64_t published = version + 1; published <= version_; ++published) {
        changed.Add(published_[published % kChangeHistory]);
    }
    return changed;
}

std::optional<PixelRect> Texture2D::dirtyRect() const {
    if (dirty_.empty()) {
        return std::nullopt;
    }
    return dirty_;
}

// Suits a single consumer, since taking the rectangle empties it for everyone. Several readers can
// each remember a version and ask ChangedSince instead.
std::optional<PixelRect> Texture2D::ConsumeDirtyRect() {
    std::optional<PixelRect> taken = dirtyRect();
    dirty_ = {};
    return taken;
}

} // namespace pc
