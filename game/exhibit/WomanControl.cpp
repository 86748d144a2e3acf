#include "game/exhibit/WomanControl.h"

#include "engine/anim/Animator.h"

namespace pc {

void WomanControl::ChangeWomanPose(int id) {
    if (Animator* anim = _anim.Get()) {
        anim->SetInteger(kPoseParameter, id);
    }
}

} // namespace pc
