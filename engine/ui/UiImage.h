#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace pc {

/// A sprite stretched over the widget's rectangle and tinted with its colour; without a sprite,
/// a plain rectangle of the colour. A filled image shows only part of itself (a progress bar,
/// a timer ring).
class UiImage : public Graphic {
public:
    enum class Type { Simple, Filled };

    /// Can be null.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    /// Radial fills only: the sweep turns clockwise on screen.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    /// The shown share of a filled image, 0 to 1 (clamped on write).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void AddTo(DrawList& list, const WidgetNode& node) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
};

} // namespace pc
