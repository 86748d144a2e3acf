#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace pc {

/// Pops its object in each time it becomes active: the scale grows from 0 to 1 over `timer`
/// seconds, overshooting a little first when `outBack` is set.
class PunchUI : public Component {
public:
    float timer = 0.5f;
    bool outBack = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Tween pop_;
};

} // namespace pc
