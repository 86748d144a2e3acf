/*
 * Samples a motif once at rug resolution and derives every picture of the level from those
 * samples, so the pictures agree with one another. SampleRug turns each area's signed distance
 * into coverage, working from the top area down. DrawLevel writes the masks and outline straight
 * from the samples, while the counter and target average square blocks of them, which needs
 * kRugSize to be a whole multiple of their sizes.
 */
#include "content/generator/LevelArt.h"

#include <algorithm>
#include <cmath>

namespace pc::content {
namespace {

constexpr float kLineHalfWidth = 2.5f; // rug pixels

Image Blank(int size) {
    return Image{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
}

// Replaces the pixel without blending; x and y must lie inside the image.
void Put(Image& image, int x, int y, Rgb colour, float alpha) {
    uint8_t* px = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    px[0] = colour.r;
    px[1] = colour.g;
    px[2] = colour.b;
    px[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// Distances are negative inside a shape. An edge through the pixel's centre gives 0.5, and half a
// pixel further in gives 1.
float Coverage(float distance, float pixel) {
    return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

/// A repeatable value in 0..1 for a pixel, for the yarn grain.
float Grain(unsigned seed, int x, int y) {
    // Unsigned arithmetic wraps, so the same seed and position give the same value on each run.
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
                 static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

/// Per rug pixel: each area's visible share, the union's share, the ink line strength.
struct RugSamples {
    std::vector<std::vector<float>> visible;
    std::vector<float> covered;
    std::vector<float> ink;
};

RugSamples SampleRug(const Motif& motif) {
    const int n = LevelArt::kRugSize;
    const float pixel = 2.0f / n;
    const size_t areas = motif.areas.size();
    RugSamples s;
    s.visible.assign(areas, std::vector<float>(static_cast<size_t>(n) * n));
    s.covered.resize(static_cast<size_t>(n) * n);
    s.ink.resize(static_cast<size_t>(n) * n);
    std::vector<float> d(areas);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres and flips y, as row 0 is the top of the picture and y = 1
            // the top of the plane.
            glm::vec2 p{(x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel};
            size_t at = static_cast<size_t>(y) * n + x;
            for (size_t i = 0; i < areas; ++i) {
                d[i] = motif.areas[i].shape(p);
            }
            // Top area first: what it leaves uncovered is what the areas below can show.
            float open = 1.0f, openDeep = 1.0f, ink = 0.0f;
            for (size_t i = areas; i-- > 0;) {
                float c = Coverage(d[i], pixel);
                // With a top area covering 0.25 of the pixel and a full one below, the shares are
                // 0.25 and 0.75, and nothing stays open for lower areas.
                s.visible[i][at] = c * open;
                open *= 1.0f - c;
                // Full strength up to 2 pixels from the edge, fading to nothing at 3.
                float line = std::clamp(kLineHalfWidth + 0.5f - std::abs(d[i]) / pixel, 0.0f, 1.0f);
                ink = std::max(ink, line * openDeep);
                // An edge hides under an area above it, except along that area's own edge.
                openDeep *= 1.0f - Coverage(d[i] + kLineHalfWidth * pixel, pixel);
            }
            s.covered[at] = 1.0f - open;
            s.ink[at] = ink;
        }
    }
    return s;
}

/// The mean of a square block of rug samples.
float BlockMean(const std::vector<float>& values, int x0, int y0, int block) {
    float sum = 0;
    for (int y = y0; y < y0 + block; ++y) {
        for (int x = x0; x < x0 + block; ++x) {
            sum += values[static_cast<size_t>(y) * LevelArt::kRugSize + x];
        }
    }
    return sum / static_cast<float>(block * block);
}

Image DrawTarget(const Motif& motif, const RugSamples& s, unsigned seed) {
    const int block = LevelArt::kRugSize / LevelArt::kTargetSize;
    Image target = Blank(LevelArt::kTargetSize);
    const auto& yarns = YarnColours();
    for (int y = 0; y < LevelArt::kTargetSize; ++y) {
        for (int x = 0; x < LevelArt::kTargetSize; ++x) {
            float alpha = BlockMean(s.covered, x * block, y * block, block);
            // Leaves the pixel transparent and avoids dividing by zero below.
            if (alpha <= 0) {
                continue;
            }
            glm::vec3 colour(0);
            for (size_t i = 0; i < motif.areas.size(); ++i) {
                Rgb c = yarns[motif.areas[i].yarn];
                colour +=
                    BlockMean(s.visible[i], x * block, y * block, block) * glm::vec3(c.r, c.g, c.b);
            }
            // The sum is weighted by coverage: half a pixel of a channel at 200 adds 100, and
            // dividing by 0.5 restores 200.
            colour /= alpha;
            float seam = 0.45f * BlockMean(s.ink, x * block, y * block, block);
            // Varies brightness by at most 3.5 percent either way, so 200 stays within 193 to 207.
            float grain = 1.0f + 0.07f * (Grain(seed, x, y) - 0.5f);
            colour =
                colour * grain * (1.0f - seam) + glm::vec3(kInk.r, kInk.g, kInk.b) * seam * 0.5f;
            // Grain can lift a channel of 255 to about 264, which would not fit the 8-bit cast.
            colour = glm::clamp(colour, glm::vec3(0), glm::vec3(255));
            Put(target, x, y,
                Rgb{static_cast<uint8_t>(colour.r), static_cast<uint8_t>(colour.g),
                    static_cast<uint8_t>(colour.b)},
                alpha);
        }
    }
    return target;
}

} // namespace

LevelArt DrawLevel(const Motif& motif, unsigned seed) {
    const int n = LevelArt::kRugSize;
    RugSamples s = SampleRug(motif);
    LevelArt art;
    art.defaultMask = Blank(n);
    art.outline = Blank(n);
    for (size_t i = 0; i < motif.areas.size(); ++i) {
        art.masks.push_back(Blank(n));
    }
    const Rgb white{255, 255, 255};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            size_t at = static_cast<size_t>(y) * n + x;
            for (size_t i = 0; i < motif.areas.size(); ++i) {
                // Colour is written even where alpha is 0, so a mask varies in alpha alone.
                Put(art.masks[i], x, y, white, s.visible[i][at]);
            }
            Put(art.defaultMask, x, y, white, s.covered[at]);
            Put(art.outline, x, y, kInk, s.ink[at]);
        }
    }
    const int block = n / LevelArt::kCounterSize;
    art.counter = Blank(LevelArt::kCounterSize);
    for (int y = 0; y < LevelArt::kCounterSize; ++y) {
        for (int x = 0; x < LevelArt::kCounterSize; ++x) {
            // Averages 4 x 4 samples and then decides all or nothing, so the counter has no
            // half-transparent edge pixels.
            bool inside = BlockMean(s.covered, x * block, y * block, block) >= 0.5f;
            Put(art.counter, x, y, kBacking, inside ? 1.0f : 0.0f);
        }
    }
    art.target = DrawTarget(motif, s, seed);
    return art;
}

} // namespace pc::content
