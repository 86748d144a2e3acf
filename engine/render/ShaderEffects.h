#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/ShaderEffect.h"

namespace pc {

/// The CPU effects of the shaders the game names, by shader name, with one effect instance per
/// material that uses one. Other shaders draw their main texture as it is.
///
/// Adding an effect: a ShaderEffect subclass that reads its inputs from the material, keeps the
/// inputs' identities and versions it last composed from, and recomposes only when one of them
/// moves; then one line in the constructor mapping its shader name to it. The progress ring
/// ("_Angle": a radial cut of the main texture) and the wipe ("_NearClip": a reveal from 0 to 1)
/// fit that shape; a float input compares its value instead of a version.
class ShaderEffects {
public:
    ShaderEffects();

    /// The texture a material shows: its shader's effect output, else its main texture. Null
    /// when there is nothing to show (no material, no texture).
    std::shared_ptr<Texture2D> TextureFor(const std::shared_ptr<Material>& material);
    /// Forgets the effect instances of materials that no longer exist.
    void DropExpired();

private:
    using Factory = std::function<std::unique_ptr<ShaderEffect>()>;
    struct Instance {
        std::weak_ptr<Material> material;
        std::unique_ptr<ShaderEffect> effect;
    };

    std::map<std::string, Factory, std::less<>> factories_;
    std::unordered_map<const Material*, Instance> instances_;
};

} // namespace pc
