/*
 * Keeps the list of canvases and turns each frame's touches and wheel turns into presses, drags
 * and clicks on widgets. Update drops pointers whose finger is gone, then sends each touch through
 * Press, Move or Release; a Pointer carries what the finger took hold of from frame to frame. Hits
 * come from Raycast, which goes through the canvases in the reverse of the order Draw uses, so the
 * front-most graphic wins. Widgets are held through Ref, which reads as null once they are
 * destroyed, so they are looked up again at each step.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetWalk.h"

namespace pc {

namespace {

/// The first enabled component of type T at or above the object, up to the canvas's object.
template <typename T>
T* FindAbove(const GameObject* object) {
    // The canvas's own object is searched before the loop stops there, so nothing above the canvas
    // is found.
    for (; object != nullptr; object = object->parent()) {
        T* found = object->GetComponent<T>();
        if (found != nullptr && found->enabled()) {
            return found;
        }
        if (object->GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

} // namespace

void UiSystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas again moves it to the newest place, in front of others with its sorting
    // order.
    RemoveCanvas(canvas);
    canvases_.push_back({canvas, nextOrder_++});
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const CanvasEntry& entry) {
        return !entry.canvas || entry.canvas.Get() == canvas;
    });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<CanvasEntry> live;
    for (const CanvasEntry& entry : canvases_) {
        if (entry.canvas) {
            live.push_back(entry);
        }
    }
    std::sort(live.begin(), live.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        int orderA = a.canvas->sortingOrder();
        int orderB = b.canvas->sortingOrder();
        // The order number settles ties, since std::sort does not keep equal entries in place.
        return orderA != orderB ? orderA < orderB : a.order < b.order;
    });
    std::vector<Canvas*> sorted;
    for (const CanvasEntry& entry : live) {
        sorted.push_back(entry.canvas.Get());
    }
    return sorted;
}

Graphic* UiSystem::Raycast(const glm::vec2& screenPoint) const {
    std::vector<Canvas*> backToFront = canvases();
    for (auto it = backToFront.rbegin(); it != backToFront.rend(); ++it) {
        Graphic* hit = nullptr;
        WalkWidgets(**it, [&](const WidgetNode& node) {
            if (!node.blocksRaycasts || !node.layout.ContainsScreenPoint(screenPoint) ||
                !node.ClipContains(screenPoint)) {
                return;
            }
            for (const auto& component : node.object->components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (graphic != nullptr && graphic->enabled() && graphic->raycastTarget()) {
                    // The walk runs back to front, so a later match overwrites an earlier one and
                    // the last is in front.
                    hit = graphic;
                }
            }
        });
        if (hit != nullptr) {
            return hit;
        }
    }
    return nullptr;
}

Button* UiSystem::ButtonAt(const glm::vec2& screenPoint) const {
    Graphic* hit = Raycast(screenPoint);
    return hit ? FindAbove<Button>(hit->gameObject()) : nullptr;
}

bool UiSystem::IsPointerOverGameObject(int fingerId) const {
    for (const Touch& touch : touches_) {
        if (touch.fingerId == fingerId) {
            return Raycast(touch.position) != nullptr;
        }
    }
    return false;
}

void UiSystem::Update(const InputSystem& input) {
    const std::vector<Touch>& touches = input.touches();
    // Copied so that IsPointerOverGameObject can answer between updates, including for a finger
    // lifting this frame.
    touches_ = touches;
    std::erase_if(pointers_, [&](const Pointer& pointer) {
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& touch) { return touch.fingerId == pointer.fingerId; });
    });
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began) {
            Press(touch.fingerId, touch.position);
            continue;
        }
        // Looked up afresh for each touch, because Press and the erase below can move the pointers
        // in memory.
        Pointer* pointer = FindPointer(touch.fingerId);
        if (pointer == nullptr) {
            continue;
        }
        bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A lift where the finger last was is no movement: it must not stop a glide.
        if (!lifted || touch.position != pointer->at) {
            Move(*pointer, touch.position);
        }
        if (lifted) {
            Release(*pointer, touch.phase == TouchPhase::Ended);
            std::erase_if(pointers_,
                          [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
        }
    }
    if (const InputSystem::WheelTurn& wheel = input.wheel(); wheel.notches != 0) {
        Graphic* hit = Raycast(wheel.point);
        // The wheel needs no press: it turns the nearest enabled list at or above the graphic
        // under its point.
        if (ScrollRect* scroll = hit ? FindAbove<ScrollRect>(hit->gameObject()) : nullptr) {
            scroll->Wheel(wheel.notches);
        }
    }
}

void UiSystem::Press(int fingerId, const glm::vec2& point) {
    std::erase_if(pointers_, [&](const Pointer& p) { return p.fingerId == fingerId; });
    Pointer pointer;
    pointer.fingerId = fingerId;
    pointer.downAt = point;
    pointer.at = point;
    if (Graphic* hit = Raycast(point)) {
        const GameObject* object = hit->gameObject();
        Button* button = FindAbove<Button>(object);
        if (button != nullptr && button->IsInteractable()) {
            pointer.button = button;
            button->SetPressed(true);
        }
        // An interactable slider takes the finger at once and keeps any list from scrolling; a
        // non-interactable one leaves the drag to the list.
        Slider* slider = FindAbove<Slider>(object);
        if (slider != nullptr && slider->IsInteractable()) {
            pointer.slider = slider;
            slider->DragTo(point);
        } else {
            pointer.scroll = FindAbove<ScrollRect>(object);
        }
    }
    // Recorded even without a hit, so later touches of this finger are matched and do nothing.
    pointers_.push_back(pointer);
}

void UiSystem::Move(Pointer& pointer, const glm::vec2& point) {
    glm::vec2 delta = point - pointer.at;
    pointer.at = point;
    if (Slider* slider = pointer.slider.Get()) {
        if (slider->IsInteractable()) {
            slider->DragTo(point);
        }
        return;
    }
    ScrollRect* scroll = pointer.scroll.Get();
    if (scroll == nullptr) {
        return;
    }
    // Distance is measured from where the finger came down, not step by step, so a slow drag also
    // starts.
    if (!pointer.dragging && glm::length(point - pointer.downAt) >= kDragThreshold) {
        pointer.dragging = true;
        scroll->BeginDrag();
        if (Button* button = pointer.button.Get()) {
            button->SetPressed(false);
        }
        pointer.button.Reset();
        // The first drag covers the whole way from the press: down at 0, then 6, then 12 moves the
        // list by 12, not 6.
        delta = point - pointer.downAt;
    }
    if (pointer.dragging) {
        scroll->Drag(delta);
    }
}

void UiSystem::Release(Pointer& pointer, bool click) {
    if (ScrollRect* scroll = pointer.scroll.Get(); scroll != nullptr && pointer.dragging) {
        scroll->EndDrag();
    }
    Button* button = pointer.button.Get();
    if (button == nullptr) {
        return;
    }
    button->SetPressed(false);
    // Raycasts again where the finger was lifted; a cancelled touch or another button there gives
    // no click.
    if (click && ButtonAt(pointer.at) == button) {
        button->Click();
    }
}

UiSystem::Pointer* UiSystem::FindPointer(int fingerId) {
    for (Pointer& pointer : pointers_) {
        if (pointer.fingerId == fingerId) {
            return &pointer;
        }
    }
    return nullptr;
}

void UiSystem::Draw(DrawList& list) const {
    // Back to front, so later canvases are drawn over earlier ones.
    for (const Canvas* canvas : canvases()) {
        canvas->Draw(list);
    }
}

} // namespace pc
