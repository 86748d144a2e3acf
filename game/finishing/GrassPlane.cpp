/*
 * Switches off the pile's shadow on the plane's own material, logging the enabled keywords before
 * the change.
 */
#include "game/finishing/GrassPlane.h"

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace pc {

void GrassPlane::CloseGrassShadow() {
    auto* renderer = gameObject()->GetComponent<MeshRenderer>();
    // Without a renderer there is no material to change, so the call logs the error and stops.
    if (renderer == nullptr) {
        Log::Error("GrassPlane.CloseGrassShadow: the grass plane has no mesh renderer");
        return;
    }
    const std::shared_ptr<Material>& material = renderer->material();
    for (const std::string& keyword : material->enabledKeywords()) {
        Log::Info(kKeywordLog, keyword);
    }
    material->SetFloat("_UseShadowCast", 0);
    material->DisableKeyword("USE_SC");
}

} // namespace pc
