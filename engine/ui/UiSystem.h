#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace pc {

class Button;
class Canvas;
class Graphic;
class InputSystem;
class ScrollRect;
class Slider;
struct DrawList;

/// The widgets' side of a run (an Engine member): the enabled canvases, and the fingers on
/// them. Each frame, right after input is sampled, it hands the touches to the widgets.
///
/// The hit rule: a screen point hits the front-most graphic that receives touches: enabled, on
/// an active object of an enabled canvas, raycastTarget on, every enclosing CanvasGroup blocking
/// raycasts, and the point inside its (scaled, turned) rectangle. Front to back: canvases by
/// sortingOrder (higher first; among equals the one enabled last), then within a canvas the
/// reverse of drawing order (children over parents, later siblings over earlier ones). A hit
/// stops the search, whatever the hit graphic is part of.
///
/// Presses: a finger that comes down on a graphic presses the first Button at or above it (if
/// interactable); lifting it clicks that button if the finger is over it again. A Slider at or
/// above follows the finger from the moment it comes down. A ScrollRect at or above starts
/// dragging once the finger has moved 10 points, which cancels the button press.
class UiSystem {
public:
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    /// The enabled canvases, back to front.
    std::vector<Canvas*> canvases() const;

    /// The graphic a touch at this screen point would hit, or nullptr.
    Graphic* Raycast(const glm::vec2& screenPoint) const;
    /// The button a touch at this point would press (the first Button at or above the hit
    /// graphic, interactable or not), or nullptr.
    Button* ButtonAt(const glm::vec2& screenPoint) const;
    /// Whether the finger with this id, as the frame's input saw it (in its last frame too), is
    /// on a graphic that receives touches. A finger not on the screen is over nothing.
    bool IsPointerOverGameObject(int fingerId) const;

    /// The frame's widget input step.
    void Update(const InputSystem& input);
    /// Appends every enabled canvas, back to front.
    void Draw(DrawList& list) const;

    /// Points a finger must move before a scroll drag begins.
    static constexpr float kDragThreshold = 10;

private:
    struct CanvasEntry {
        Ref<Canvas> canvas;
        uint64_t order = 0;
    };
    struct Pointer {
        int fingerId = -1;
        glm::vec2 downAt{0};
        glm::vec2 at{0};
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<ScrollRect> scroll;
        bool dragging = false;
    };

    void Press(int fingerId, const glm::vec2& point);
    void Move(Pointer& pointer, const glm::vec2& point);
    void Release(Pointer& pointer, bool click);
    Pointer* FindPointer(int fingerId);

    std::vector<CanvasEntry> canvases_;
    uint64_t nextOrder_ = 0;
    std::vector<Pointer> pointers_;
    /// The touches of the frame's input step.
    std::vector<Touch> touches_;
};

} // namespace pc
