/*
 * Picks the texture to draw for a material: shader names with a registered factory go through a
 * ShaderEffect, and others use the plain texture. EffectFor creates effects on demand and keeps
 * one per material, so that an effect can reuse its composed output from call to call. DropExpired
 * removes the entries whose material is gone.
 */
#include "engine/render/ShaderEffects.h"

#include "engine/render/GrassEffect.h"
#include "engine/render/ProgressRingEffect.h"
#include "engine/render/TuftedEffect.h"

namespace pc {

ShaderEffects::ShaderEffects() {
    factories_.emplace(GrassEffect::kShaderName, [] { return std::make_unique<GrassEffect>(); });
    factories_.emplace(TuftedEffect::kShaderName, [] { return std::make_unique<TuftedEffect>(); });
    factories_.emplace(ProgressRingEffect::kShaderName,
                       [] { return std::make_unique<ProgressRingEffect>(); });
}

std::shared_ptr<Texture2D> ShaderEffects::TextureFor(const std::shared_ptr<Material>& material) {
    if (!material) {
        return nullptr;
    }
    auto factory = factories_.find(material->shaderName());
    if (factory == factories_.end()) {
        return material->mainTexture();
    }
    return EffectFor(material, factory->second).Output(*material);
}

std::shared_ptr<Texture2D>
ShaderEffects::TextureFor(const std::shared_ptr<Material>& material,
                          const std::shared_ptr<Texture2D>& spriteTexture) {
    if (!material) {
        return spriteTexture;
    }
    auto factory = factories_.find(material->shaderName());
    if (factory == factories_.end()) {
        return spriteTexture;
    }
    ShaderEffect& effect = EffectFor(material, factory->second);
    // When the material already holds the sprite's texture it can be passed as it is, without a
    // copy.
    if (material->mainTexture() == spriteTexture) {
        return effect.Output(*material);
    }
    // The effect compares its inputs by identity, version and value, so a fresh view of the
    // material each frame recomposes nothing.
    Material view(*material);
    // Set on the copy, so the caller's material keeps its own main texture. The effect was looked
    // up with the original material, as the copy's address changes from call to call.
    view.SetMainTexture(spriteTexture);
    return effect.Output(view);
}

ShaderEffect& ShaderEffects::EffectFor(const std::shared_ptr<Material>& material,
                                       const Factory& factory) {
    // Adds an empty entry for an address not seen before, which the test below then fills.
    Instance& instance = instances_[material.get()];
    // A new material may reuse a freed one's address: its instance starts afresh.
    if (!instance.effect || instance.material.lock() != material) {
        instance.material = material;
        instance.effect = factory();
    }
    return *instance.effect;
}

// The map holds materials weakly and EffectFor never erases, so this is what releases the effects
// of dead materials.
void ShaderEffects::DropExpired() {
    std::erase_if(instances_, [](const auto& entry) { return entry.second.material.expired(); });
}

} // namespace pc
