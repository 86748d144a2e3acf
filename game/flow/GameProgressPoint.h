#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class UiImage;

/// One point of the level's progress row: its centre fills when its stage ends.
class GameProgressPoint : public Component {
public:
    Ref<UiImage> img_centerFill;
    /// Seconds the fill takes.
    float fillTimer = 0.5f;

    /// Empties the point.
    void Init();
    /// Fills the point over fillTimer.
    void CenterFill();
};

} // namespace pc
