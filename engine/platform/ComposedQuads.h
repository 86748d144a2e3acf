#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

class Texture2D;

/// Blended textured quads that SDL's software renderer draws slowly (stretched, tinted or turned:
/// a texel at a time through its general blitter or triangle sampler) drawn instead from a copy
/// composed at their size and tint on the target: one straight, unscaled blended copy, SDL's fast
/// path, which also skips clear texels. A copy is kept while the same quad (same texture version,
/// corners, texture coordinates and colour) is drawn frame after frame.
class ComposedQuads {
public:
    explicit ComposedQuads(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ComposedQuads();
    ComposedQuads(const ComposedQuads&) = delete;
    ComposedQuads& operator=(const ComposedQuads&) = delete;

    /// Draws the quad (four corners in target pixels, in order round it, texture coordinates
    /// with the top row at 0, one colour) blended; false, drawing nothing, when it is not a
    /// parallelogram with its texture laid on evenly, or too large to copy. An upright quad covers
    /// the pixels between its rounded edges, like a copied rectangle; a turned one the pixels whose
    /// centres it holds.
    bool Draw(const std::shared_ptr<Texture2D>& texture, const std::vector<DrawVertex>& quad,
              const std::vector<int>& indices);
    /// Drops the copies not drawn since the last call.
    void EndFrame();

private:
    struct Key {
        const Texture2D* texture = nullptr;
        uint64_t version = 0;
        std::array<glm::vec2, 4> corners{};
        std::array<glm::vec2, 4> uvs{};
        std::array<uint8_t, 4> color{};
        bool upright = false;
        bool operator==(const Key&) const = default;
    };
    struct Copy {
        Key key;
        /// The texture the copy was composed from: another one may come to have its address.
        std::weak_ptr<const Texture2D> source;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool drawn = false;
    };

    /// The copy of the quad (corners from the copy's top-left pixel), composed now when it has
    /// none; null when it is too large or SDL cannot make it.
    Copy* Find(const std::shared_ptr<Texture2D>& source, const Key& key);

    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
    std::vector<int> columns_;
    std::vector<uint32_t> staging_;
};

} // namespace pc
