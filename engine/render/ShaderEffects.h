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
    /// The texture a sprite shows through its renderer's material: the effect of the material's
    /// shader run on the sprite's texture in place of the material's main texture (a sprite
    /// renderer hands its sprite to the shader), else the sprite's texture itself. Effects keep
    /// their input's size, so the sprite's rectangle still applies. Null when the effect shows
    /// nothing; `material` can be null.
    std::shared_ptr<Texture2D> TextureFor(const std::shared_ptr<Material>& material,
                                          const std::shared_ptr<Texture2D>& spriteTexture);
    /// Forgets the effect instances of materials that no longer exist.
    void DropExpired();

private:
    using Factory = std::function<std::unique_ptr<ShaderEffect>()>;
    struct Instance {
        std::weak_ptr<Material> material;
        std::unique_ptr<ShaderEffect> effect;
    };

    /// The effect serving `material`, made afresh for a material it has not served.
    ShaderEffect& EffectFor(const std::shared_ptr<Material>& material, const Factory& factory);

    std::map<std::string, Factory, std::less<>> factories_;
    std::unordered_map<const Material*, Instance> instances_;
};

} // namespace pc
