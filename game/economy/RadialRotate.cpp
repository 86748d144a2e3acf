#include "game/economy/RadialRotate.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace pc {

void RadialRotate::Update() {
    if (isRotating) {
        transform()->Rotate({0, 0, Time::deltaTime() * rotateSpeed});
    }
}

} // namespace pc
