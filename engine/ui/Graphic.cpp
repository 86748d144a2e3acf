/*
 * Multiplies the widget's own colour by its tint, then fades only the alpha by the node's opacity.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetWalk.h"

namespace pc {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::DrawColor(const WidgetNode& node) const {
    Color shown = color_ * tint_;
    shown.a *= node.alpha;
    return shown;
}

} // namespace pc
