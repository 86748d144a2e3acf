#include "engine/render/ShaderEffects.h"

#include "engine/render/GrassEffect.h"
#include "engine/render/TuftedEffect.h"

namespace pc {

ShaderEffects::ShaderEffects() {
    factories_.emplace(GrassEffect::kShaderName, [] { return std::make_unique<GrassEffect>(); });
    factories_.emplace(TuftedEffect::kShaderName, [] { return std::make_unique<TuftedEffect>(); });
}

std::shared_ptr<Texture2D> ShaderEffects::TextureFor(const std::shared_ptr<Material>& material) {
    if (!material) {
        return nullptr;
    }
    auto factory = factories_.find(material->shaderName());
    if (factory == factories_.end()) {
        return material->mainTexture();
    }
    Instance& instance = instances_[material.get()];
    // A new material may reuse a freed one's address: its instance starts afresh.
    if (!instance.effect || instance.material.lock() != material) {
        instance.material = material;
        instance.effect = factory->second();
    }
    return instance.effect->Output(*material);
}

void ShaderEffects::DropExpired() {
    std::erase_if(instances_, [](const auto& entry) { return entry.second.material.expired(); });
}

} // namespace pc
