#pragma once

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace pc {

class RectTransform;
struct WidgetNode;

/// A widget that draws something in its RectTransform: the base of Image, RawImage and Text.
class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    /// Whether touches stop at this widget (it can be pressed, and hides what lies beneath).
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    /// The state colour a button lays over the widget's own colour (white when none does).
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    /// The object's RectTransform; nullptr when it has none (then nothing is drawn or hit).
    RectTransform* rectTransform() const;

    /// Appends this widget's drawing, placed and faded as the walk found it.
    virtual void AddTo(DrawList& list, const WidgetNode& node) const = 0;

protected:
    /// The colour to draw with: own colour, tint and the groups' opacity.
    Color DrawColor(const WidgetNode& node) const;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace pc
