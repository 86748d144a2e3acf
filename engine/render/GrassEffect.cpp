#include "engine/render/GrassEffect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>

namespace pc {

namespace {

constexpr int kTileMask = GrassEffect::kTileSize - 1;
/// How far combed strands lean, in texels, and how much more light they catch.
constexpr float kBendTexels = 6.0f;
constexpr float kSheen = 0.35f;

/// A repeatable hash of a tile texel and a salt, 0 to 1.
float Noise(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 salt * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

uint16_t Gain(float gain) {
    return static_cast<uint16_t>(std::lround(std::clamp(gain, 0.0f, 2.0f) * 256.0f));
}

/// Long pile: dark between the yarn, with loose strands leaning the same way, each lit toward
/// its tip. Wraps at the tile's edges.
std::vector<uint16_t> ShaggyTile() {
    const int n = GrassEffect::kTileSize;
    std::vector<float> gain(static_cast<size_t>(n) * n, 0.76f);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            gain[static_cast<size_t>(y) * n + x] += 0.08f * Noise(x, y, 1);
        }
    }
    constexpr int kStrands = 220;
    for (int s = 0; s < kStrands; ++s) {
        float x = Noise(s, 0, 2) * n;
        float y = Noise(s, 0, 3) * n;
        float lean = 0.55f + 0.5f * (Noise(s, 0, 4) - 0.5f);
        int length = 6 + static_cast<int>(Noise(s, 0, 5) * 7);
        float bright = 1.02f + 0.16f * Noise(s, 0, 6);
        for (int step = 0; step < length; ++step) {
            int px = static_cast<int>(std::floor(x + step * lean)) & kTileMask;
            int py = static_cast<int>(std::floor(y - step)) & kTileMask;
            float along = static_cast<float>(step) / static_cast<float>(length);
            float& texel = gain[static_cast<size_t>(py) * n + px];
            texel = std::max(texel, bright - 0.14f * (1.0f - along));
        }
    }
    std::vector<uint16_t> tile(gain.size());
    std::transform(gain.begin(), gain.end(), tile.begin(), Gain);
    return tile;
}

/// Shaved pile: short tufts in a tight grid, a fine even grain, a touch brighter than the yarn.
std::vector<uint16_t> CrispTile() {
    const int n = GrassEffect::kTileSize;
    std::vector<uint16_t> tile(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float dx = static_cast<float>(x % 4) - 1.5f;
            float dy = static_cast<float>((y + (x / 4) % 2 * 2) % 4) - 1.5f;
            float tuft = 1.0f - (dx * dx + dy * dy) / 4.5f;
            tile[static_cast<size_t>(y) * n + x] =
                Gain(0.98f + 0.08f * tuft + 0.04f * (Noise(x, y, 7) - 0.5f));
        }
    }
    return tile;
}

uint32_t LoadWord(const uint8_t* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

/// Texel `x` of a row without a stroke: the pile's colour times the pattern's gain (long pile
/// blended toward shaved by the shaved texel's alpha, when there is one), its alpha times the
/// coverage. `shaggy` and `crisp` are the row's tile rows, `tile` the texel's place in them.
template <bool kShaved>
[[gnu::always_inline]] inline void
ComposePlainTexel(const uint8_t* __restrict pile, const uint8_t* __restrict shaved,
                  const uint8_t* __restrict coverage, const uint16_t* __restrict shaggy,
                  const uint16_t* __restrict crisp, uint8_t* __restrict out, int x, int tile) {
    static_assert(std::endian::native == std::endian::little);
    auto scaled = [](uint32_t channel, uint32_t gain) {
        return std::min<uint32_t>(255, (channel * gain + 128) >> 8);
    };
    const uint32_t texel = LoadWord(pile + x * 4);
    uint32_t gain = shaggy[tile];
    if constexpr (kShaved) {
        const uint32_t s = LoadWord(shaved + x * 4) >> 24;
        gain = (shaggy[tile] * (255 - s) + crisp[tile] * s + 127) / 255;
    }
    const uint32_t alpha = ((texel >> 24) * coverage[x] + 127) / 255;
    const uint32_t word = scaled(texel & 255u, gain) | scaled((texel >> 8) & 255u, gain) << 8 |
                          scaled((texel >> 16) & 255u, gain) << 16 | alpha << 24;
    std::memcpy(out + x * 4, &word, 4);
}

/// The texels [first, last) of a row without a stroke (see ComposePlainTexel), a tile row at a
/// time where whole: a loop of fixed length without branches, which the compiler widens. Kept
/// out of line, so that its pointers stay known not to overlap.
template <bool kShaved>
[[gnu::noinline]] void
ComposePlainRow(const uint8_t* __restrict pile, const uint8_t* __restrict shaved,
                const uint8_t* __restrict coverage, const uint16_t* __restrict shaggy,
                const uint16_t* __restrict crisp, uint8_t* __restrict out, int first, int last) {
    int x = first;
    for (; x < last && (x & kTileMask) != 0; ++x) {
        ComposePlainTexel<kShaved>(pile, shaved, coverage, shaggy, crisp, out, x, x & kTileMask);
    }
    for (; x + GrassEffect::kTileSize <= last; x += GrassEffect::kTileSize) {
        for (int tile = 0; tile < GrassEffect::kTileSize; ++tile) {
            ComposePlainTexel<kShaved>(pile, shaved, coverage, shaggy, crisp, out, x + tile, tile);
        }
    }
    for (; x < last; ++x) {
        ComposePlainTexel<kShaved>(pile, shaved, coverage, shaggy, crisp, out, x, x & kTileMask);
    }
}

} // namespace

GrassEffect::GrassEffect() : shaggy_(ShaggyTile()), crisp_(CrispTile()) {}

std::shared_ptr<Texture2D> GrassEffect::Output(const Material& material) {
    std::shared_ptr<Texture2D> pile = material.mainTexture();
    std::shared_ptr<Texture2D> mask = material.GetTexture(kMaskTexture);
    if (!pile || !mask) {
        output_.reset();
        return pile;
    }
    std::shared_ptr<Texture2D> shaved = material.GetTexture(kShavedTexture);
    const int width = pile->width();
    const int height = pile->height();
    const PixelRect whole{0, 0, width, height};
    const Stroke stroke = ReadStroke(material, width, height);
    bool sameShaved = shaved ? hadShaved_ && IsSameTexture(shaved_, shaved) : !hadShaved_;
    bool samePile = output_ && output_->width() == width && output_->height() == height &&
                    IsSameTexture(pile_, pile) && IsSameTexture(mask_, mask) &&
                    pileVersion_ == pile->version() && maskVersion_ == mask->version();
    bool followsShaved =
        shaved && shaved->width() == width && shaved->height() == height && sameShaved;
    if (!samePile || !sameShaved || (shaved && !followsShaved)) {
        if (!output_ || output_->width() != width || output_->height() != height) {
            output_ = Texture2D::Create(width, height, TextureFormat::RGBA32, "grass");
        }
        stroke_ = stroke;
        BuildCoverage(*mask, width, height);
        Compose(*pile, shaved.get(), PixelRegion(whole));
    } else {
        PixelRegion changed;
        if (shaved && shavedVersion_ != shaved->version()) {
            changed.Add(shaved->ChangedSince(shavedVersion_));
        }
        if (stroke != stroke_) {
            changed.Add(Reach(stroke_, width, height));
            changed.Add(Reach(stroke, width, height));
            stroke_ = stroke;
        }
        if (!changed.empty()) {
            Compose(*pile, shaved.get(), changed);
        }
    }
    pile_ = pile;
    mask_ = mask;
    shaved_ = shaved;
    hadShaved_ = shaved != nullptr;
    pileVersion_ = pile->version();
    maskVersion_ = mask->version();
    shavedVersion_ = shaved ? shaved->version() : 0;
    return output_;
}

GrassEffect::Stroke GrassEffect::ReadStroke(const Material& material, int width, int height) {
    const glm::vec4 point = material.GetVector(kEffectPoint);
    Stroke stroke;
    stroke.strength = std::clamp(point.w, 0.0f, 1.0f);
    stroke.radius = std::max(0.0f, point.z) * static_cast<float>(width);
    if (stroke.strength <= 0 || stroke.radius < 1) {
        return {};
    }
    stroke.at = {point.x * static_cast<float>(width), point.y * static_cast<float>(height)};
    const glm::vec2 direction(material.GetVector(kEffectDirection));
    const float length = glm::length(direction);
    stroke.direction = length > 1e-6f ? direction / length : glm::vec2(0);
    stroke.trail = length > 1e-6f ? stroke.radius * kTrailRadii : 0.0f;
    stroke.tail = stroke.at - stroke.direction * stroke.trail;
    // Without a trail every texel is "at the point" (along = 1).
    stroke.perTrail = stroke.trail > 0 ? 1.0f / stroke.trail : 0.0f;
    return stroke;
}

PixelRect GrassEffect::Reach(const Stroke& stroke, int width, int height) {
    if (stroke.strength <= 0) {
        return {};
    }
    const glm::vec2 low = glm::min(stroke.at, stroke.tail) - stroke.radius - 1.0f;
    const glm::vec2 high = glm::max(stroke.at, stroke.tail) + stroke.radius + 1.0f;
    const int x0 = static_cast<int>(std::floor(low.x));
    const int y0 = static_cast<int>(std::floor(low.y));
    const PixelRect box{x0, y0, static_cast<int>(std::ceil(high.x)) - x0,
                        static_cast<int>(std::ceil(high.y)) - y0};
    return box.Intersect({0, 0, width, height});
}

GrassEffect::CombRow::CombRow(const Stroke& stroke, int x, int y) : stroke_(stroke) {
    // Distances are measured from the trail's far end, along the stroke and across it, so that
    // they grow by a constant step from texel to texel. A stroke without a direction is a disc:
    // any axis will do, with a trail of nothing.
    axis_ = stroke.direction != glm::vec2(0) ? stroke.direction : glm::vec2(1, 0);
    const glm::vec2 fromTail =
        glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - stroke.tail;
    along_ = glm::dot(fromTail, axis_);
    across_ = fromTail.x * axis_.y - fromTail.y * axis_.x;
}

float GrassEffect::CombRow::Next() {
    // A capsule from the tail to the point, narrowing toward the tail and fading along it.
    const float on = std::clamp(along_, 0.0f, stroke_.trail);
    const float beyond = along_ - on;
    const float distance2 = beyond * beyond + across_ * across_;
    const float share = stroke_.trail > 0 ? on * stroke_.perTrail : 1.0f;
    along_ += axis_.x;
    across_ += axis_.y;
    const float reach = stroke_.radius * (0.55f + 0.45f * share);
    if (distance2 >= reach * reach) {
        return 0;
    }
    const float edge = 1.0f - std::sqrt(distance2) / reach;
    const float soft = edge * edge * (3.0f - 2.0f * edge);
    return stroke_.strength * soft * (0.35f + 0.65f * share);
}

void GrassEffect::BuildCoverage(const Texture2D& mask, int width, int height) {
    // Red times alpha, from the bytes through a table of every pair.
    static const std::vector<uint8_t> kRedTimesAlpha = [] {
        std::vector<uint8_t> table(256 * 256);
        for (int alpha = 0; alpha < 256; ++alpha) {
            for (int red = 0; red < 256; ++red) {
                Color m = Color::FromBytes(red, 0, 0, alpha);
                table[static_cast<size_t>(alpha) * 256 + static_cast<size_t>(red)] =
                    static_cast<uint8_t>(std::lround(std::clamp(m.r * m.a, 0.0f, 1.0f) * 255.0f));
            }
        }
        return table;
    }();
    // Where red and alpha sit in a texel of the mask's format (-1: the channel reads as full).
    int redAt = 0, alphaAt = -1;
    switch (mask.format()) {
    case TextureFormat::RGBA32:
        alphaAt = 3;
        break;
    case TextureFormat::RGB24:
        break;
    case TextureFormat::ARGB32:
        redAt = 1;
        alphaAt = 0;
        break;
    case TextureFormat::Alpha8:
        redAt = -1;
        alphaAt = 0;
        break;
    }
    const size_t stride = static_cast<size_t>(BytesPerPixel(mask.format()));
    auto coverageOf = [&](std::span<uint8_t> values) {
        const uint8_t* texel = mask.rawData().data();
        if (redAt >= 0 && alphaAt < 0) {
            // An opaque mask (the game's): the table's row of full alpha, by red alone.
            const uint8_t* byRed = kRedTimesAlpha.data() + 255 * 256;
            for (uint8_t& value : values) {
                value = byRed[texel[redAt]];
                texel += stride;
            }
            return;
        }
        for (uint8_t& value : values) {
            size_t red = redAt < 0 ? 255 : texel[redAt];
            size_t alpha = alphaAt < 0 ? 255 : texel[alphaAt];
            value = kRedTimesAlpha[alpha * 256 + red];
            texel += stride;
        }
    };
    coverage_.resize(static_cast<size_t>(width) * height);
    if (mask.width() == width && mask.height() == height) {
        // The mask made for the pile: one coverage per texel, as it stands.
        coverageOf(coverage_);
        return;
    }
    std::vector<uint8_t> perMaskTexel(static_cast<size_t>(mask.width()) * mask.height());
    coverageOf(perMaskTexel);
    std::vector<int> maskColumns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        maskColumns[x] = std::min(mask.width() - 1, x * mask.width() / std::max(1, width));
    }
    for (int y = 0; y < height; ++y) {
        int maskY = std::min(mask.height() - 1, y * mask.height() / std::max(1, height));
        const uint8_t* maskRow = perMaskTexel.data() + static_cast<size_t>(maskY) * mask.width();
        uint8_t* row = coverage_.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x] = maskRow[maskColumns[x]];
        }
    }
}

void GrassEffect::Compose(const Texture2D& pile, const Texture2D* shaved,
                          const PixelRegion& region) {
    const int width = pile.width();
    const int height = pile.height();
    for (const PixelRect& rect : region.rects()) {
        output_->EditRawData(rect.Intersect({0, 0, width, height}));
    }
    uint8_t* out = output_->EditRawData({}).data();
    const bool rgba = pile.format() == TextureFormat::RGBA32;
    const uint8_t* in = rgba ? pile.rawData().data() : nullptr;
    const uint8_t* cut = shaved != nullptr && shaved->format() == TextureFormat::RGBA32 &&
                                 shaved->width() == width && shaved->height() == height
                             ? shaved->rawData().data()
                             : nullptr;
    region.ForEachRun([&](int x, int y, int count) {
        const int first = std::max(x, 0);
        const int last = std::min(x + count, width);
        if (y < 0 || y >= height) {
            return;
        }
        const uint16_t* shaggyRow = shaggy_.data() + static_cast<size_t>(y & kTileMask) * kTileSize;
        const uint16_t* crispRow = crisp_.data() + static_cast<size_t>(y & kTileMask) * kTileSize;
        if (in != nullptr && !(stroke_.strength > 0)) {
            // No finger combs the pile (every whole composition, the exhibit's print): the
            // same sums without asking each texel about the stroke.
            const size_t row = static_cast<size_t>(y) * width * 4;
            if (cut != nullptr) {
                ComposePlainRow<true>(in + row, cut + row, coverage_.data() + row / 4, shaggyRow,
                                      crispRow, out + row, first, last);
            } else {
                ComposePlainRow<false>(in + row, nullptr, coverage_.data() + row / 4, shaggyRow,
                                       crispRow, out + row, first, last);
            }
            return;
        }
        CombRow comb(stroke_, first, y);
        for (int px = first; px < last; ++px) {
            const size_t index = static_cast<size_t>(y) * width + px;
            uint8_t source[4];
            if (in != nullptr) {
                std::copy_n(in + index * 4, 4, source);
            } else {
                Color c = pile.GetPixel(px, y);
                source[0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
                source[1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
                source[2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
                source[3] = static_cast<uint8_t>(std::lround(c.a * 255.0f));
            }
            const int s = cut != nullptr ? cut[index * 4 + 3] : 0;
            int gain;
            if (const float combed = stroke_.strength > 0 ? comb.Next() : 0.0f; combed > 0) {
                // The strands lean with the stroke: the pattern is read from behind the texel.
                const glm::vec2 lean = stroke_.direction * (combed * kBendTexels);
                // Offset before truncating, so it rounds to nearest for leans down to -64.
                const int tx = (px + 64 - static_cast<int>(lean.x + 64.5f)) & kTileMask;
                const int ty = (y + 64 - static_cast<int>(lean.y + 64.5f)) & kTileMask;
                const size_t tile = static_cast<size_t>(ty) * kTileSize + tx;
                const int pattern = (shaggy_[tile] * (255 - s) + crisp_[tile] * s + 127) / 255;
                gain = static_cast<int>(static_cast<float>(pattern) * (1.0f + kSheen * combed));
            } else {
                gain =
                    (shaggyRow[px & kTileMask] * (255 - s) + crispRow[px & kTileMask] * s + 127) /
                    255;
            }
            uint8_t* texel = out + index * 4;
            for (int channel = 0; channel < 3; ++channel) {
                texel[channel] =
                    static_cast<uint8_t>(std::min(255, (source[channel] * gain + 128) >> 8));
            }
            texel[3] = static_cast<uint8_t>((source[3] * coverage_[index] + 127) / 255);
        }
    });
    output_->Apply();
}

} // namespace pc
