#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/UIBase.h"
#include "game/tufting/ColorButton.h"

namespace pc {

class Button;

/// A stand-alone colour picker panel: a row of swatches and a close button. It has no panel
/// name and the manager never opens it (the tufting panel carries its own picker); its steps
/// are the base panel's.
class ColorPanel : public UIBase {
public:
    /// The swatches, in order; entries can be empty.
    std::vector<Ref<ColorButton>> btns_color;
    /// Can be empty.
    Ref<Button> btn_close;
};

} // namespace pc
