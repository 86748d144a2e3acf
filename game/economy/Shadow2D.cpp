/*
 * Makes the object's sprite cast shadows from both sides as soon as it wakes; an object without a
 * SpriteRenderer gets a warning instead.
 */
#include "game/economy/Shadow2D.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace pc {

void Shadow2D::Awake() {
    auto* sprite = gameObject()->GetComponent<SpriteRenderer>();
    if (sprite == nullptr) {
        Log::Warning(kNoSpriteLog, gameObject()->name());
        return;
    }
    sprite->SetShadowCasting(ShadowCasting::TwoSided);
}

} // namespace pc
