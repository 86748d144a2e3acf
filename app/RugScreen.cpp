#include "app/RugScreen.h"

#include "engine/paint/PaintableTexture.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/flow/MainGameController.h"

namespace pc {

std::optional<glm::vec2> RugScreenPoint(glm::vec2 uv) {
    MainGameController* main = MainGameController::Instance();
    PaintableTexture* rug = main ? main->PaintTexture() : nullptr;
    Camera* camera = Camera::main();
    if (rug == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    // The paint plane is a unit quad: u runs along local +x, v along local +y.
    glm::vec4 local(uv.x - 0.5f, uv.y - 0.5f, 0, 1);
    glm::vec3 world(rug->transform()->localToWorldMatrix() * local);
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    return glm::vec2(screen.x, screen.y);
}

} // namespace pc
