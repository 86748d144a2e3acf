#pragma once

#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/UIBase.h"

namespace pc {

class RectTransform;

/// A first-time guide: its element slides in from the left edge, and takes touches only once
/// it is in; closing slides it back out before the panel goes. Nothing opens it yet.
class NewGuiderPanel : public UIBase {
public:
    /// The element that slides.
    Ref<RectTransform> guiderBase;
    /// True from the start of the slide-in until it has finished.
    bool firstTouch = false;

    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kOvershoot = 0.3f;

    void OnEnter() override;
    void OnExit() override;

private:
    /// Where the element rests while out: half of it past the left edge.
    float HiddenX() const;

    Tween slide_;
};

/// A guide panel with the plain panel behaviour; nothing opens it.
class BeginnerGuidePanel : public UIBase {};

} // namespace pc
