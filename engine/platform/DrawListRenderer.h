#pragma once

#include <optional>

#include "engine/platform/ComposedQuads.h"
#include "engine/platform/TextCache.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pc {

struct AxisAlignedQuad;

/// Where the logical screen lands on a render target: pixel = offset + (x, 1920 - y) × scale,
/// in target pixels with the origin at the top-left.
struct ScreenPlacement {
    glm::vec2 scale{1};
    glm::vec2 offset{0};
};

/// Draws draw lists through one SDL_Renderer with SDL_RenderGeometry, keeping the textures and
/// texts it uploads. On the software renderer large triangles are split first (see
/// TriangleSplitter). Opaque items (blend off) are copied without blending or tint. Upright
/// rectangles with a straight texture (panels, screen-aligned images) are copied as rectangles,
/// texel for texel, without blending where their texels are opaque. On the software renderer
/// blended quads that are stretched, tinted or turned are drawn from composed copies
/// (ComposedQuads).
class DrawListRenderer {
public:
    /// The colour behind everything on the logical screen.
    static constexpr Color kBackground = Color::FromBytes(244, 236, 222);

    DrawListRenderer(SDL_Renderer* renderer, bool software, DirtyRects dirtyRects);

    /// Draws the list's items in order.
    void Draw(const DrawList& list, const ScreenPlacement& placement);
    /// Whether the list's first item paints every pixel of a target of that size opaquely (a
    /// full-screen backdrop), so clearing the target first would be drawn over unseen.
    static bool FirstItemCovers(const DrawList& list, const ScreenPlacement& placement,
                                glm::ivec2 targetSize);
    TextureCache& textures() { return textures_; }

private:
    void SetClip(const std::optional<Rect>& clip, const ScreenPlacement& placement);
    void DrawTriangles(const pc::DrawTriangles& triangles, const ScreenPlacement& placement);
    void DrawText(const pc::DrawText& text, const ScreenPlacement& placement);
    /// An upright rectangle, copied rather than rasterised as triangles.
    void DrawRect(const AxisAlignedQuad& rect, const std::shared_ptr<Texture2D>& source, bool tint,
                  bool blend);
    /// The SDL texture of `source`, uploaded when it is out of date, blending as asked; null
    /// when SDL cannot make it. Asked only where SDL draws with it.
    SDL_Texture* Upload(const std::shared_ptr<Texture2D>& source, bool blend);

    SDL_Renderer* renderer_;
    bool software_;
    TextureCache textures_;
    TextCache texts_;
    ComposedQuads composed_;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
};

} // namespace pc
