#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace pc {

/// A shader's look done on the CPU: composes the texture a material shows from the material's
/// inputs. One instance serves one material; it keeps its output and recomposes it only when an
/// input (a texture's identity or version, a value) has changed.
class ShaderEffect {
public:
    virtual ~ShaderEffect() = default;
    /// The texture to draw for `material`; null to draw nothing.
    virtual std::shared_ptr<Texture2D> Output(const Material& material) = 0;

protected:
    /// Whether `held` still refers to `texture` (and not to a freed one whose address it took).
    static bool IsSameTexture(const std::weak_ptr<Texture2D>& held,
                              const std::shared_ptr<Texture2D>& texture) {
        return !held.owner_before(texture) && !texture.owner_before(held) && !held.expired();
    }
};

} // namespace pc
