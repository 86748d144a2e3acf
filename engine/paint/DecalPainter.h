#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/paint/BlendMode.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

namespace pc {

class PaintableTexture;
class Texture2D;

/// Paints decals into the paintable textures under a world point: the point is projected onto
/// the quad of every paintable on an active object in `layerMask`, and the decal's world
/// radius becomes texels through the quad's world size. The rotation turns the decal about the
/// quad's normal (it matters for shaped decals only).
///
/// The priority and seed the callers pass do not change the result: stamps land at once, in
/// call order, and every shape draws the same whatever the seed.
class DecalPainter final : public Component {
public:
    /// The decal's alpha shape. Null: a soft round decal of `hardness`.
    std::shared_ptr<Texture2D> shape;
    /// World units from the centre to the edge.
    float radius = 0.2f;
    Color color = Color::white();
    /// 0 to 1, times the colour's alpha and the pressure.
    float opacity = 1.0f;
    /// For the round decal: the share of the radius at full strength before the soft edge.
    float hardness = 0.5f;
    BlendMode blendMode = BlendMode::AlphaBlend;
    /// The layers of the paintables it paints into.
    uint32_t layerMask = LayerMask::kEverything;

    /// Stamps once at `position`. A preview paints nothing. Returns whether a paintable lay
    /// under the point.
    bool HandleHitPoint(bool preview, int priority, float pressure, int seed,
                        const glm::vec3& position, const glm::quat& rotation);
    /// Stamps along the line from `from` to `to`, close enough that the line has no gaps.
    /// A preview paints nothing. Returns whether a paintable lay under the line.
    bool HandleHitLine(bool preview, int priority, float pressure, int seed, const glm::vec3& from,
                       const glm::vec3& to, const glm::quat& rotation);

private:
    bool Paint(bool preview, float pressure, const glm::vec3& from, const glm::vec3& to,
               const glm::quat& rotation);
    bool PaintInto(PaintableTexture& paintable, bool preview, float pressure, const glm::vec3& from,
                   const glm::vec3& to, const glm::quat& rotation);

    /// The texels the stamps of the line being painted are centred on.
    std::vector<glm::ivec2> centres_;
};

} // namespace pc
