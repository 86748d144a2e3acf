#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/WidgetLayout.h"

namespace pc {

/// The root of a widget tree, drawn over the whole logical screen. Its object needs a
/// RectTransform (RectTransform::Create makes one); the widgets are the objects below it that
/// have one too. Layout is in canvas units: the canvas is `referenceResolution` wide or high
/// (see matchWidthOrHeight) and scaled to the screen, so with the default 1080 x 1920 reference
/// one canvas unit is one screen point.
class Canvas : public Component {
public:
    const glm::vec2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const glm::vec2& resolution);
    /// 0 scales by width, 1 by height, in between blends the two (logarithmically).
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match);
    /// Screen points per canvas unit.
    float scaleFactor() const;
    /// The canvas's size in canvas units.
    glm::vec2 size() const;

    /// Canvases with a higher order are drawn over and hit before lower ones; among equals the
    /// one enabled last is in front.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// The root rectangle's placement: the whole screen.
    WidgetLayout rootLayout() const;

    /// Appends every visible widget of this canvas to `list`, back to front (parents before
    /// children, earlier siblings before later ones).
    void Draw(DrawList& list) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 referenceResolution_{1080, 1920};
    float matchWidthOrHeight_ = 0;
    int sortingOrder_ = 0;
};

} // namespace pc
