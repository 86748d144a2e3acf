/*
 * Fits the logical screen into a window with one scale and centred bars, and maps window points
 * back by undoing that offset and scale and flipping y.
 */
#include "engine/platform/Letterbox.h"

#include "engine/render/LogicalScreen.h"

namespace pc {

Letterbox Letterbox::Fit(glm::vec2 windowSize) {
    // The negated test also catches NaN sizes, which a plain "<= 0" check would let through.
    if (!(windowSize.x > 0 && windowSize.y > 0)) {
        return {};
    }
    glm::vec2 fit = windowSize / LogicalScreen::size();
    float scale = std::min(fit.x, fit.y);
    return {scale, (windowSize - LogicalScreen::size() * scale) * 0.5f};
}

glm::vec2 Letterbox::ToLogical(glm::vec2 windowPoint) const {
    glm::vec2 fromTop = (windowPoint - offset) / scale;
    glm::vec2 point(fromTop.x, LogicalScreen::kHeight - fromTop.y);
    return glm::clamp(point, glm::vec2(0), LogicalScreen::size());
}

} // namespace pc
