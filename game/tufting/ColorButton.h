#pragma once

#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiEvent.h"

namespace pc {

class Button;
class UiImage;

/// One yarn swatch of the colour picker: a coloured disc in a ring, with a tick while it is the
/// chosen one.
class ColorButton : public Component {
public:
    /// The ring around the swatch: tinted with the selection colour while selected, white
    /// otherwise. Can be empty.
    Ref<UiImage> img_outline;
    /// The check mark, shown only while selected. Can be empty.
    Ref<UiImage> img_tick;
    /// The disc tinted with the swatch's yarn colour. Can be empty.
    Ref<UiImage> img_color;
    /// The swatch's button. Can be empty (then nothing can be hooked to it).
    Ref<Button> btn_colorButton;

    /// Tints the disc with the yarn colour.
    void SetButtonColor(const Color& color);
    /// Marks the swatch as the chosen one: the ring in `selectColor`, the tick shown.
    void OnSelect(const Color& selectColor);
    /// Clears the mark: a white ring, no tick.
    void OnDisableSelect();
    /// Adds a click handler to the button.
    void AddListener(std::function<void()> action);
    /// Removes every click handler added through AddListener.
    void RemoveAllListener();

private:
    std::vector<ListenerId> listeners_;
};

} // namespace pc
