#include "engine/render/PilePattern.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/math/Math.h"

namespace pc {

namespace {

static_assert((PilePattern::kTileSize & (PilePattern::kTileSize - 1)) == 0,
              "the tile is indexed by masking");
static_assert(PilePattern::kTileSize % (2 * PilePattern::kTuftPitch) == 0,
              "staggered rows of whole tufts repeat seamlessly");

constexpr int kMask = PilePattern::kTileSize - 1;
constexpr int kTuftsPerRow = PilePattern::kTileSize / PilePattern::kTuftPitch;
constexpr uint64_t kSeed = 0x70696c65;

struct Tuft {
    glm::vec2 centre;
    float radius;
    float brightness;
    /// Phase of the fibre streaks around the tuft's top.
    uint32_t grain;
};

std::vector<Tuft> LayTufts() {
    Rng rng(kSeed);
    auto between = [&](float low, float high) {
        return low + static_cast<float>(rng.NextDouble()) * (high - low);
    };
    const float pitch = PilePattern::kTuftPitch;
    std::vector<Tuft> tufts;
    for (int row = 0; row < kTuftsPerRow; ++row) {
        float stagger = row % 2 == 0 ? 0.0f : pitch / 2;
        for (int column = 0; column < kTuftsPerRow; ++column) {
            glm::vec2 place{(column + 0.5f) * pitch + stagger, (row + 0.5f) * pitch};
            glm::vec2 jitter{between(-1.2f, 1.2f), between(-1.0f, 1.0f)};
            tufts.push_back({place + jitter, pitch * between(0.58f, 0.68f), between(0.9f, 1.1f),
                             rng.NextU32()});
        }
    }
    return tufts;
}

/// The shortest offset from `from` to `to` on the repeating tile.
glm::vec2 WrappedOffset(glm::vec2 from, glm::vec2 to) {
    const float size = PilePattern::kTileSize;
    glm::vec2 offset = to - from;
    return offset - size * glm::round(offset / size);
}

/// A hash of two small integers into [-1, 1].
float Noise(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.0f;
}

struct Lit {
    float gain;
    float sheen;
    /// In [-1, 1]: how much a partial alpha is pulled up (tuft tops) or down (gaps).
    float fray;
};

Lit LightTexel(const std::vector<Tuft>& tufts, int x, int y) {
    const glm::vec3 light = glm::normalize(glm::vec3(-1.0f, 1.0f, 1.3f));
    glm::vec2 texel{x + 0.5f, y + 0.5f};
    const Tuft* top = nullptr;
    glm::vec2 offset{};
    float height = 0;
    for (const Tuft& tuft : tufts) {
        glm::vec2 d = WrappedOffset(tuft.centre, texel) / tuft.radius;
        float h = 1.0f - glm::dot(d, d);
        if (h > height) {
            height = h;
            top = &tuft;
            offset = d;
        }
    }
    float grain = Noise(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    if (top == nullptr) {
        // A gap between tufts: the backing in the yarn's shadow.
        return {0.55f * (1.0f + 0.08f * grain), 0, -0.9f};
    }
    float z = std::sqrt(height);
    // A bump flatter than a half ball, so its rim is not lit like a wall.
    glm::vec3 normal = glm::normalize(glm::vec3(offset * 0.6f, z));
    float diffuse = std::max(0.0f, glm::dot(normal, light));
    float occlusion = 0.68f + 0.32f * z;
    // Fibre ends bunch into streaks that run out from the tuft's top.
    float angle = std::atan2(offset.y, offset.x);
    auto streak = static_cast<uint32_t>(std::floor((angle + Mathf::PI) * 2.2f));
    float fibre = 0.07f * Noise(top->grain, streak) + 0.07f * grain;
    float gain = top->brightness * occlusion * (0.45f + 0.75f * diffuse) * (1.0f + fibre);
    float sheen = 22.0f * z * std::pow(diffuse, 10.0f);
    return {gain, sheen, std::clamp(1.6f * z - 0.8f + 0.3f * grain, -0.9f, 0.6f)};
}

} // namespace

PilePattern::PilePattern() : tile_(static_cast<size_t>(kTileSize) * kTileSize) {
    std::vector<Tuft> tufts = LayTufts();
    std::vector<Lit> lit;
    lit.reserve(tile_.size());
    float total = 0;
    for (int y = 0; y < kTileSize; ++y) {
        for (int x = 0; x < kTileSize; ++x) {
            lit.push_back(LightTexel(tufts, x, y));
            total += lit.back().gain;
        }
    }
    // Scaled so the gain averages 1: the pile shades the yarn without darkening it overall.
    float scale = static_cast<float>(lit.size()) / total;
    for (size_t i = 0; i < lit.size(); ++i) {
        float gain = std::clamp(lit[i].gain * scale, 0.0f, 2.0f);
        tile_[i] = {static_cast<uint16_t>(std::lround(gain * 256.0f)),
                    static_cast<uint8_t>(std::lround(std::clamp(lit[i].sheen, 0.0f, 255.0f))),
                    static_cast<int8_t>(std::lround(lit[i].fray * 127.0f))};
    }
}

void PilePattern::ShadeRow(const uint8_t* in, uint8_t* out, int x, int y, int count) const {
    const Shade* row = tile_.data() + static_cast<size_t>(y & kMask) * kTileSize;
    // Branch-free, in runs that do not wrap around the tile, so the compiler can vectorise it.
    // Colour under alpha 0 is shaded too: it never shows. The fray moves no alpha off 0 or 255
    // and keeps a partial one above 0 (|fray| < 128).
    while (count > 0) {
        int first = x & kMask;
        int run = std::min(count, kTileSize - first);
        const Shade* shade = row + first;
        for (int i = 0; i < run; ++i) {
            const uint8_t* texel = in + static_cast<size_t>(i) * 4;
            uint8_t* shaded = out + static_cast<size_t>(i) * 4;
            int gain = shade[i].gain;
            int sheen = shade[i].sheen;
            for (int channel = 0; channel < 3; ++channel) {
                int value = ((texel[channel] * gain + 128) >> 8) + sheen;
                shaded[channel] = static_cast<uint8_t>(std::min(value, 255));
            }
            int alpha = texel[3];
            shaded[3] = static_cast<uint8_t>(alpha + shade[i].fray * alpha * (255 - alpha) / 32640);
        }
        in += static_cast<size_t>(run) * 4;
        out += static_cast<size_t>(run) * 4;
        x += run;
        count -= run;
    }
}

} // namespace pc
