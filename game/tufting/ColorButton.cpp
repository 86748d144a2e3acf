/*
 * Shows a swatch's colour and selection mark on whichever image parts are set, and keeps the ids
 * of the click handlers it adds so that it can take back just those.
 */
#include "game/tufting/ColorButton.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace pc {

void ColorButton::SetButtonColor(const Color& color) {
    if (UiImage* disc = img_color.Get()) {
        disc->SetColor(color);
    }
}

void ColorButton::OnSelect(const Color& selectColor) {
    if (UiImage* ring = img_outline.Get()) {
        ring->SetColor(selectColor);
    }
    if (UiImage* tick = img_tick.Get()) {
        tick->gameObject()->SetActive(true);
    }
}

void ColorButton::OnDisableSelect() {
    if (UiImage* ring = img_outline.Get()) {
        ring->SetColor(Color::white());
    }
    if (UiImage* tick = img_tick.Get()) {
        tick->gameObject()->SetActive(false);
    }
}

void ColorButton::AddListener(std::function<void()> action) {
    Button* button = btn_colorButton.Get();
    if (button == nullptr) {
        Log::Error("ColorButton.AddListener: {} has no button; the handler is not added",
                   gameObject()->path());
        return;
    }
    // The id is the only handle kept on the handler; RemoveAllListener needs it to find the
    // handler again.
    listeners_.push_back(button->onClick().AddListener(std::move(action)));
}

void ColorButton::RemoveAllListener() {
    if (Button* button = btn_colorButton.Get()) {
        for (ListenerId id : listeners_) {
            button->onClick().RemoveListener(id);
        }
    }
    // Cleared even when the button is gone, so old ids are not tried on a button set later.
    listeners_.clear();
}

} // namespace pc
