#pragma once

#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/QuadProjector.h"
#include "engine/render/ShaderEffects.h"

namespace pc {

class Camera;
class MeshRenderer;
class ParticleSystem;
class SplineMesh;
class SpriteRenderer;

/// The world pass: draws the loaded scenes' mesh quads, sprites, spline ropes and particles
/// through a camera
/// into a draw list, projected on the CPU and sorted back to front (by sorting order, then by
/// depth, farther first). Quads and sprites show both faces.
class WorldRenderer {
public:
    /// Cells per side of the grid a mesh quad is drawn as.
    static constexpr int kQuadCells = 16;
    /// Cells per side of a sprite's grid.
    static constexpr int kSpriteCells = 4;
    /// Materials of this shader are drawn without blending (their pixels replace the screen's).
    static constexpr std::string_view kOpaqueShader = "Opaque";
    /// A sprite's drop shadow: how far it falls (down and to the right on screen), as a share of
    /// the sprite's height, and how dark it is.
    static constexpr float kShadowOffset = 0.04f;
    static constexpr float kShadowAlpha = 0.35f;

    /// Appends what `camera` sees to `out`.
    void Render(const Camera& camera, DrawList& out);
    ShaderEffects& effects() { return effects_; }

private:
    struct Item {
        int sortingOrder = 0;
        /// Distance along the camera's forward.
        float depth = 0;
        DrawTriangles triangles;
    };

    void AddMesh(const MeshRenderer& mesh, const QuadProjector& projector);
    void AddSprite(const SpriteRenderer& sprite, const QuadProjector& projector);
    void AddSpline(const SplineMesh& spline, const QuadProjector& projector);
    void AddParticles(const ParticleSystem& system, const QuadProjector& projector);
    float DepthOf(const glm::vec3& worldPoint) const;
    /// Whether the sprite casts its shadow as the camera sees it.
    bool CastsShadow(const SpriteRenderer& sprite) const;

    ShaderEffects effects_;
    const Camera* camera_ = nullptr;
    std::vector<Item> items_;
};

} // namespace pc
