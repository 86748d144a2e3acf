#include "game/economy/PunchUI.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace pc {

void PunchUI::OnEnable() {
    pop_.Kill();
    transform()->SetLocalScale(glm::vec3(0));
    pop_ = TweenScale(transform(), 1.0f, timer);
    if (outBack) {
        pop_.SetEase(Ease::OutBack);
    }
}

void PunchUI::OnDisable() {
    pop_.Kill();
}

} // namespace pc
