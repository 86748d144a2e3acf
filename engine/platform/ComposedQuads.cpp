/*
 * Composes a textured quad on the CPU into an SDL texture of its size on the target, then draws it
 * as a one-to-one copy. Draw checks the shape and builds a key relative to the copy's top-left
 * pixel; Find returns the copy with that key, or samples, tints and stores a new one. Draw marks
 * the copy it used and EndFrame destroys the unmarked ones, so EndFrame belongs after all of a
 * frame's draws.
 */
#include "engine/platform/ComposedQuads.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

#include "engine/platform/TextureCache.h"
#include "engine/render/Texture2D.h"

namespace pc {

namespace {

/// Larger copies are left to SDL.
constexpr int64_t kMaxPixels = 2048 * 2048;

bool Near(glm::vec2 a, glm::vec2 b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// The signed area of the parallelogram with sides a and b; zero when they are parallel.
float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

uint8_t Byte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// The renderer must outlive this object, because SDL frees a renderer's textures along with it.
ComposedQuads::~ComposedQuads() {
    for (Copy& copy : copies_) {
        SDL_DestroyTexture(copy.texture);
    }
}

bool ComposedQuads::Draw(const std::shared_ptr<Texture2D>& source,
                         const std::vector<DrawVertex>& quad, const std::vector<int>& indices) {
    if (!source) {
        return false;
    }
    const Texture2D& texture = *source;
    // The fixed index order means corners 1 and 3 are the neighbours of corner 0, which the side
    // vectors below rely on.
    if (quad.size() != 4 || indices != std::vector<int>{0, 1, 2, 0, 2, 3} || texture.width() == 0 ||
        texture.height() == 0) {
        return false;
    }
    Key key{&texture, texture.version(), {}, {}, {}, false};
    for (int i = 0; i < 4; ++i) {
        if (quad[i].color != quad[0].color) {
            return false;
        }
        key.corners[i] = quad[i].position;
        key.uvs[i] = quad[i].uv;
    }
    key.color = {Byte(quad[0].color.r), Byte(quad[0].color.g), Byte(quad[0].color.b),
                 Byte(quad[0].color.a)};
    // A parallelogram whose texture coordinates follow its sides.
    if (!Near(key.corners[0] + key.corners[2], key.corners[1] + key.corners[3], 1e-2f) ||
        !Near(key.uvs[0] + key.uvs[2], key.uvs[1] + key.uvs[3], 1e-5f) ||
        std::abs(Cross(key.corners[1] - key.corners[0], key.corners[3] - key.corners[0])) < 1.0f) {
        // In a parallelogram corners 0 + 2 equal 1 + 3. The area must not be near zero either,
        // since Find divides by it.
        return false;
    }
    // Upright: the pixels between the rounded edges, so slices that meet neither gap nor
    // overlap, the texture stretched over them as a copied rectangle would be; turned: the
    // pixels whose centres the quad holds.
    glm::vec2 across = key.corners[1] - key.corners[0];
    glm::vec2 up = key.corners[3] - key.corners[0];
    // The second case is a quarter turn, where the first side runs vertically.
    const bool upright = (std::abs(across.y) < 1e-3f && std::abs(up.x) < 1e-3f) ||
                         (std::abs(across.x) < 1e-3f && std::abs(up.y) < 1e-3f);
    if (upright) {
        // Edges at 10.4 and 20.6 become 10 and 21, so the copy is 11 pixels wide.
        for (glm::vec2& corner : key.corners) {
            corner = glm::round(corner);
        }
    }
    glm::vec2 low = key.corners[0];
    glm::vec2 high = key.corners[0];
    for (const glm::vec2& corner : key.corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    // A quad under a pixel wide or high counts as drawn, so the caller does not try to draw it
    // another way.
    if (high.x - low.x < 1 || high.y - low.y < 1) {
        return true;
    }
    // The copy is kept relative to its pixel origin, so a quad that moves by whole pixels (an
    // upright one by any amount) draws the same copy.
    const glm::ivec2 at = upright ? glm::ivec2(low) : glm::ivec2(glm::floor(low));
    // The key compares floats exactly. A turned quad whose lowest x is 10.25 keeps 0.25 here, and
    // still does after moving by 3 pixels.
    for (glm::vec2& corner : key.corners) {
        corner -= glm::vec2(at);
    }
    key.upright = upright;
    Copy* copy = Find(source, key);
    if (copy == nullptr) {
        return false;
    }
    copy->drawn = true;
    SDL_Rect target{at.x, at.y, copy->width, copy->height};
    SDL_RenderCopy(renderer_, copy->texture, nullptr, &target);
    return true;
}

// The result points into copies_, so it holds only until another copy is added or EndFrame runs.
ComposedQuads::Copy* ComposedQuads::Find(const std::shared_ptr<Texture2D>& source, const Key& key) {
    auto found = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& copy) {
        // An expired source locks to null, which cannot equal the live texture passed in.
        return copy.key == key && copy.source.lock() == source;
    });
    if (found != copies_.end()) {
        return &*found;
    }
    glm::vec2 high = key.corners[0];
    for (const glm::vec2& corner : key.corners) {
        high = glm::max(high, corner);
    }
    // Turned corners are rounded up so that the last partly covered pixels are included; upright
    // ones are whole already.
    const glm::ivec2 size = key.upright ? glm::ivec2(high) : glm::ivec2(glm::ceil(high));
    if (size.x <= 0 || size.y <= 0 || static_cast<int64_t>(size.x) * size.y > kMaxPixels) {
        return nullptr;
    }
    // Pixel centre -> place in the quad (s along its first side, t along its last) -> texel.
    const glm::vec2 origin = key.corners[0];
    const glm::vec2 across = key.corners[1] - origin;
    const glm::vec2 up = key.corners[3] - origin;
    // The sign depends on which way round the corners run. The same sign appears in the numerators
    // of s and t, so both still run from 0 to 1 inside a mirrored quad.
    const float area = Cross(across, up);
    const Texture2D& texture = *source;
    const int width = texture.width();
    const int height = texture.height();
    const glm::vec2 texels(width, height);
    const glm::vec2 uvOrigin = key.uvs[0] * texels;
    const glm::vec2 uvAcross = (key.uvs[1] - key.uvs[0]) * texels;
    const glm::vec2 uvUp = (key.uvs[3] - key.uvs[0]) * texels;
    // Per pixel to the right.
    const float sStep = up.y / area;
    // A step of (1, 0) changes s by Cross((1, 0), up) / area and t by Cross(across, (1, 0)) /
    // area, which reduce to these two values.
    const float tStep = -across.y / area;
    // The texels the quad shows, top row first.
    glm::vec2 uvLow = glm::min(key.uvs[0], key.uvs[2]);
    glm::vec2 uvHigh = glm::max(key.uvs[0], key.uvs[2]);
    uvLow = glm::min(uvLow, glm::min(key.uvs[1], key.uvs[3]));
    uvHigh = glm::max(uvHigh, glm::max(key.uvs[1], key.uvs[3]));
    const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(uvLow * texels)), glm::ivec2(0),
                                        glm::ivec2(width - 1, height - 1));
    // The lower bound of first + 1 leaves at least one texel in each direction, even when the
    // coordinates lie outside the texture.
    const glm::ivec2 end =
        glm::clamp(glm::ivec2(glm::ceil(uvHigh * texels)), first + 1, glm::ivec2(width, height));
    const int bytesPerPixel = BytesPerPixel(texture.format());
    const uint8_t* raw = texture.rawData().data();
    const TextureFormat format = texture.format();
    // Only the texels a pixel shows are read and tinted: a large texture drawn small reads a
    // fraction of itself.
    const std::array<uint32_t, 4> tint{key.color[0], key.color[1], key.color[2], key.color[3]};
    // Row 0 is the top one: in a texture 4 high it reads stored row 3.
    auto texel = [&](int column, int row) {
        // The texture's rows run bottom first.
        uint32_t argb = TexelToArgb(
            raw + (static_cast<size_t>(height - 1 - row) * width + column) * bytesPerPixel, format);
        // Products are rounded down: an alpha of 200 under a tint of 128 gives 100, while a tint
        // of 255 changes nothing.
        uint32_t a = (argb >> 24) * tint[3] / 255;
        uint32_t r = ((argb >> 16) & 255u) * tint[0] / 255;
        uint32_t g = ((argb >> 8) & 255u) * tint[1] / 255;
        uint32_t b = (argb & 255u) * tint[2] / 255;
        return (a << 24) | (r << 16) | (g << 8) | b;
    };
    const glm::vec2 lowest(first);
    const glm::vec2 highest(end - 1);
    // The far side is exclusive, so s and t are held to the largest float below 1.
    const float last = std::nextafter(1.0f, 0.0f);
    // Starts fully clear, because a turned quad skips the pixels outside it.
    staging_.assign(static_cast<size_t>(size.x) * size.y, 0);
    if (key.upright && across.y == 0 && up.x == 0 && uvAcross.y == 0 && uvUp.x == 0) {
        // A straight texture over an upright quad: each column of pixels shows one column of
        // texels, each row one row.
        columns_.resize(static_cast<size_t>(size.x));
        // No texel row is -1, so the first row of pixels is sampled rather than copied from before
        // the buffer.
        int previousRow = -1;
        for (int x = 0; x < size.x; ++x) {
            // With 4 texels over 8 pixels, pixel 3 has s = 3.5 / 8 = 0.4375 and shows texel 1.
            float s = std::clamp((x + 0.5f - origin.x) / across.x, 0.0f, last);
            columns_[x] =
                std::clamp(static_cast<int>(uvOrigin.x + s * uvAcross.x), first.x, end.x - 1);
        }
        for (int y = 0; y < size.y; ++y) {
            float t = std::clamp((y + 0.5f - origin.y) / up.y, 0.0f, last);
            int row = std::clamp(static_cast<int>(uvOrigin.y + t * uvUp.y), first.y, end.y - 1);
            uint32_t* out = staging_.data() + static_cast<size_t>(y) * size.x;
            if (row == previousRow) {
                // Magnified: the row above shows the same texels.
                std::copy_n(out - size.x, size.x, out);
                continue;
            }
            previousRow = row;
            for (int x = 0; x < size.x; ++x) {
                out[x] = texel(columns_[x], row);
            }
        }
    } else {
        for (int y = 0; y < size.y; ++y) {
            glm::vec2 offset = glm::vec2(0.5f, y + 0.5f) - origin;
            // Solves offset = s * across + t * up for the row's first pixel centre; the loop then
            // only adds the steps.
            float s = Cross(offset, up) / area;
            float t = Cross(across, offset) / area;
            uint32_t* out = staging_.data() + static_cast<size_t>(y) * size.x;
            for (int x = 0; x < size.x; ++x, s += sStep, t += tStep) {
                float ss = s;
                float tt = t;
                // An upright quad fills its whole copy, so a value just past an edge is pulled
                // back instead of leaving a hole.
                if (key.upright) {
                    ss = std::clamp(ss, 0.0f, last);
                    tt = std::clamp(tt, 0.0f, last);
                } else if (ss < 0 || ss >= 1 || tt < 0 || tt >= 1) {
                    continue;
                }
                glm::ivec2 at =
                    glm::ivec2(glm::clamp(uvOrigin + ss * uvAcross + tt * uvUp, lowest, highest));
                out[x] = texel(at.x, at.y);
            }
        }
    }
    SDL_Texture* composed = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    if (composed == nullptr) {
        return nullptr;
    }
    SDL_UpdateTexture(composed, nullptr, staging_.data(),
                      size.x * static_cast<int>(sizeof(uint32_t)));
    SDL_SetTextureBlendMode(composed, SDL_BLENDMODE_BLEND);
    // Stored unmarked; Draw sets the mark once it has the copy.
    copies_.push_back({key, source, composed, size.x, size.y, false});
    return &copies_.back();
}

void ComposedQuads::EndFrame() {
    std::erase_if(copies_, [](Copy& copy) {
        if (copy.drawn) {
            copy.drawn = false;
            return false;
        }
        // A Copy does not free its texture when erased, so it is destroyed here first.
        SDL_DestroyTexture(copy.texture);
        return true;
    });
}

} // namespace pc
