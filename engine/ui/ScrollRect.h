#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace pc {

/// A vertical scrolling area: its own rectangle is the viewport, and a finger dragged on it (or
/// on anything inside that receives touches) moves the content rectangle up and down. The
/// content is held inside the viewport: a taller content cannot leave a gap at the top or the
/// bottom, a shorter one stays at the top. Let go while moving, it glides on and slows down.
/// A drag that starts on a button inside cancels that button's press.
class ScrollRect final : public Component {
public:
    /// Usually a direct child of the scroll rect's object. Can be null (nothing scrolls).
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* content() const { return content_.Get(); }

    /// Keeps gliding after a release.
    bool inertia = true;
    /// The share of the glide speed left after one second.
    float decelerationRate = 0.135f;

    /// Canvas units per second along the content's parent's y axis.
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    // Called by the engine's widget input (UiSystem).
    void BeginDrag();
    /// Moves the content by a finger movement in screen points.
    void Drag(const glm::vec2& screenDelta);
    void EndDrag();
    /// A turn of the mouse wheel over the viewport (notches, positive away from the user): the
    /// content glides toward its top by about `wheelDistance` per notch, adding to a glide under
    /// way. Ignored while a finger drags.
    void Wheel(float notches);
    /// Ends a glide under way (the content is about to be placed).
    void StopGlide() { velocity_ = 0; }
    /// Canvas units one notch of the wheel scrolls.
    float wheelDistance = 240;

protected:
    /// Glides and keeps the content inside the viewport, after the frame's updates and tweens.
    void LateUpdate() override;

private:
    /// Moves the content into the viewport; true when it had to move.
    bool Clamp();
    /// A screen vector as a distance along the content's parent's y axis.
    float ToContentY(const glm::vec2& screenVector) const;

    Ref<RectTransform> content_;
    float velocity_ = 0;
    bool dragging_ = false;
};

} // namespace pc
