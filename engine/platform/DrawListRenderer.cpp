#include "engine/platform/DrawListRenderer.h"

#include <cmath>

#include <SDL.h>

#include "engine/platform/AxisAlignedQuad.h"
#include "engine/platform/TriangleSplitter.h"
#include "engine/render/LogicalScreen.h"

namespace pc {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(value) * 255.0f));
}

glm::vec2 ToPixels(glm::vec2 point, const ScreenPlacement& placement) {
    return placement.offset +
           glm::vec2(point.x, LogicalScreen::kHeight - point.y) * placement.scale;
}

} // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, bool software, DirtyRects dirtyRects)
    : renderer_(renderer), software_(software), textures_(renderer, dirtyRects), texts_(renderer),
      composed_(renderer) {}

void DrawListRenderer::Draw(const DrawList& list, const ScreenPlacement& placement) {
    for (const DrawItem& item : list.items) {
        std::visit([&](const auto& drawn) { SetClip(drawn.clip, placement); }, item);
        if (const auto* triangles = std::get_if<pc::DrawTriangles>(&item)) {
            DrawTriangles(*triangles, placement);
        } else {
            DrawText(std::get<pc::DrawText>(item), placement);
        }
    }
    SetClip(std::nullopt, placement);
    textures_.DropExpired();
    texts_.EndFrame();
    composed_.EndFrame();
}

bool DrawListRenderer::FirstItemCovers(const DrawList& list, const ScreenPlacement& placement,
                                       glm::ivec2 targetSize) {
    const auto* first =
        list.items.empty() ? nullptr : std::get_if<pc::DrawTriangles>(&list.items.front());
    if (first == nullptr || first->texture || first->clip || first->indices.size() != 6 ||
        first->vertices.size() != 4) {
        return false;
    }
    std::vector<DrawVertex> corners;
    for (const DrawVertex& v : first->vertices) {
        corners.push_back({ToPixels(v.position, placement), v.uv, v.color});
    }
    std::optional<AxisAlignedQuad> rect = AxisAlignedQuad::Find(corners, first->indices);
    // Drawn as DrawRect fills it: between the rounded edges, opaque when its alpha is.
    return rect && Channel(rect->color.a) == 255 &&
           glm::all(glm::lessThanEqual(glm::round(rect->min), glm::vec2(0))) &&
           glm::all(glm::greaterThanEqual(glm::round(rect->max), glm::vec2(targetSize)));
}

void DrawListRenderer::SetClip(const std::optional<Rect>& clip, const ScreenPlacement& placement) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Screen points grow upward; pixels grow downward from the top-left.
    glm::vec2 topLeft = ToPixels({clip->xMin(), clip->yMax()}, placement);
    glm::vec2 bottomRight = ToPixels({clip->xMax(), clip->yMin()}, placement);
    SDL_Rect pixels{static_cast<int>(std::floor(topLeft.x)),
                    static_cast<int>(std::floor(topLeft.y)),
                    static_cast<int>(std::ceil(bottomRight.x - topLeft.x)),
                    static_cast<int>(std::ceil(bottomRight.y - topLeft.y))};
    SDL_RenderSetClipRect(renderer_, &pixels);
}

void DrawListRenderer::DrawTriangles(const pc::DrawTriangles& triangles,
                                     const ScreenPlacement& placement) {
    const std::shared_ptr<Texture2D>& source = triangles.texture;
    if (triangles.indices.empty() || (source && (source->width() == 0 || source->height() == 0))) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_,
                               triangles.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    vertices_.clear();
    for (const DrawVertex& v : triangles.vertices) {
        vertices_.push_back({ToPixels(v.position, placement), {v.uv.x, 1.0f - v.uv.y}, v.color});
    }
    indices_.clear();
    int count = static_cast<int>(vertices_.size());
    for (int index : triangles.indices) {
        if (index < 0 || index >= count) {
            return; // a malformed list draws nothing rather than reading past its vertices
        }
        indices_.push_back(index);
    }
    // Opaque textured content is copied as it is: no tint.
    bool tint = triangles.blend || source == nullptr;
    if (std::optional<AxisAlignedQuad> rect = AxisAlignedQuad::Find(vertices_, indices_)) {
        DrawRect(*rect, source, tint, triangles.blend);
        return;
    }
    // A composed quad needs no upload of its texture.
    if (software_ && source != nullptr && triangles.blend &&
        composed_.Draw(source, vertices_, indices_)) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (source != nullptr) {
        texture = Upload(source, triangles.blend);
        if (texture == nullptr) {
            return;
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    if (software_) {
        int textureSize = source ? std::max(source->width(), source->height()) : 0;
        TriangleSplitter::Split(vertices_, indices_, TriangleSplitter::MaxAreaFor(textureSize));
    }
    std::vector<SDL_Vertex> sdlVertices;
    sdlVertices.reserve(vertices_.size());
    for (const DrawVertex& v : vertices_) {
        SDL_Color color = tint ? SDL_Color{Channel(v.color.r), Channel(v.color.g),
                                           Channel(v.color.b), Channel(v.color.a)}
                               : SDL_Color{255, 255, 255, 255};
        sdlVertices.push_back({{v.position.x, v.position.y}, color, {v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(renderer_, texture, sdlVertices.data(), static_cast<int>(sdlVertices.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

SDL_Texture* DrawListRenderer::Upload(const std::shared_ptr<Texture2D>& source, bool blend) {
    SDL_Texture* texture = textures_.Get(source);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    return texture;
}

void DrawListRenderer::DrawRect(const AxisAlignedQuad& rect,
                                const std::shared_ptr<Texture2D>& source, bool tint, bool blend) {
    Color color = tint ? rect.color : Color::white();
    // Whole-pixel edges, rounded alike on both sides of an edge, so rectangles that meet (the
    // slices of a panel) neither leave a gap nor overlap.
    glm::vec2 low = glm::round(rect.min);
    glm::vec2 high = glm::round(rect.max);
    SDL_FRect target{low.x, low.y, high.x - low.x, high.y - low.y};
    if (source == nullptr) {
        // An opaque colour blends to itself: a plain fill is the same picture, and far cheaper
        // on the software renderer.
        if (Channel(color.a) == 255) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        }
        SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                               Channel(color.a));
        SDL_RenderFillRectF(renderer_, &target);
        return;
    }
    // The SDL texture has the source's size.
    glm::vec2 size(source->width(), source->height());
    glm::vec2 from = glm::round(glm::min(rect.uvAtMin, rect.uvAtMax) * size);
    glm::vec2 to = glm::round(glm::max(rect.uvAtMin, rect.uvAtMax) * size);
    SDL_Rect texels{static_cast<int>(from.x), static_cast<int>(from.y),
                    static_cast<int>(to.x - from.x), static_cast<int>(to.y - from.y)};
    if (texels.w <= 0 || texels.h <= 0) {
        return;
    }
    // Opaque texels at full alpha blend to themselves: copying them as they are (the middle of
    // a panel) is the same picture, and far cheaper on the software renderer.
    bool opaque = Channel(color.a) == 255 &&
                  textures_.IsOpaque(source, texels.x, texels.y, texels.w, texels.h);
    if (!opaque && software_ && blend) {
        // SDL blends a stretched or tinted copy a texel at a time; a composed one goes fast, and
        // needs no upload of the texture.
        bool stretched =
            texels.w != static_cast<int>(target.w) || texels.h != static_cast<int>(target.h);
        bool tinted = Channel(color.r) != 255 || Channel(color.g) != 255 ||
                      Channel(color.b) != 255 || Channel(color.a) != 255;
        if ((stretched || tinted) && composed_.Draw(source, vertices_, indices_)) {
            return;
        }
    }
    SDL_Texture* texture = Upload(source, blend && !opaque);
    if (texture == nullptr) {
        return;
    }
    int flip = (rect.uvAtMin.x > rect.uvAtMax.x ? SDL_FLIP_HORIZONTAL : 0) |
               (rect.uvAtMin.y > rect.uvAtMax.y ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    SDL_RenderCopyExF(renderer_, texture, &texels, &target, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void DrawListRenderer::DrawText(const pc::DrawText& text, const ScreenPlacement& placement) {
    // The font library reads a colour of alpha 0 as opaque: a faded-out text would come back.
    if (Channel(text.color.a) == 0) {
        return;
    }
    int pixelSize = static_cast<int>(std::lround(text.fontSize * placement.scale.y));
    int wrapWidth = static_cast<int>(std::lround(text.rect.width * placement.scale.x));
    TextCache::Rendered rendered = texts_.Get(text.text, pixelSize, text.color, wrapWidth);
    if (rendered.texture == nullptr) {
        return;
    }
    glm::vec2 topLeft = ToPixels({text.rect.xMin(), text.rect.yMax()}, placement);
    glm::vec2 size = text.rect.size() * placement.scale;
    int column = static_cast<int>(text.anchor) % 3;
    int row = static_cast<int>(text.anchor) / 3;
    float x = topLeft.x + (size.x - static_cast<float>(rendered.width)) * 0.5f * column;
    float y = topLeft.y + (size.y - static_cast<float>(rendered.height)) * 0.5f * row;
    SDL_FRect target{x, y, static_cast<float>(rendered.width), static_cast<float>(rendered.height)};
    SDL_RenderCopyF(renderer_, rendered.texture, nullptr, &target);
}

} // namespace pc
