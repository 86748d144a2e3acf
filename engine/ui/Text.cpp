/*
 * Turns a text into one draw item, measuring the vertical scale as a column's length so that
 * rotation leaves the font size unchanged.
 */
#include "engine/ui/Text.h"

#include "engine/ui/WidgetWalk.h"

namespace pc {

void Text::AddTo(DrawList& list, const WidgetNode& node) const {
    if (text_.empty()) {
        return;
    }
    float verticalScale = glm::length(glm::vec2(node.layout.localToScreen[1]));
    list.AddText({text_, fontSize_ * verticalScale, DrawColor(node), node.layout.ScreenBounds(),
                  alignment_});
}

} // namespace pc
