/*
 * Draws one quad, matching the widget's screen corners to the corners of uvRect by index, so both
 * arrays must run in the same order.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/WidgetWalk.h"

namespace pc {

void RawImage::AddTo(DrawList& list, const WidgetNode& node) const {
    glm::vec2 corners[4];
    node.layout.ScreenCorners(corners);
    const Rect& uv = uvRect_;
    const glm::vec2 uvs[4] = {{uv.xMin(), uv.yMin()},
                              {uv.xMax(), uv.yMin()},
                              {uv.xMax(), uv.yMax()},
                              {uv.xMin(), uv.yMax()}};
    list.AddQuad(texture_, corners, DrawColor(node), uvs);
}

} // namespace pc
