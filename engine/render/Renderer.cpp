/*
 * Switches a renderer between a shared material and its own copy; ownsMaterial_ tells which of the
 * two material_ holds.
 */
#include "engine/render/Renderer.h"

namespace pc {

const std::shared_ptr<Material>& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = material_ ? std::make_shared<Material>(*material_) : Material::Create({});
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Makes the next material() call copy again instead of handing out the shared material.
    ownsMaterial_ = false;
}

} // namespace pc
