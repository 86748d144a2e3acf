#pragma once

#include "engine/scene/Component.h"

namespace pc {

/// Turns its object about its own forward axis at `rotateSpeed` degrees a second of game time
/// while `isRotating` is set; cleared, the object keeps the angle it has.
class RadialRotate : public Component {
public:
    bool isRotating = false;
    float rotateSpeed = 30;

protected:
    void Update() override;
};

} // namespace pc
