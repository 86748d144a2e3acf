#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace pc {

/// A sprite stretched over the widget's rectangle and tinted with its colour; without a sprite,
/// a plain rectangle of the colour. A sliced image keeps its sprite's border unstretched: the
/// corners keep their size (one sprite pixel per canvas unit, shrunk alike on both axes when
/// the rectangle is too small for them), the edges stretch along their length only and the
/// middle fills the rest, so a rounded panel keeps round corners at any size. A filled image
/// shows only part of itself (a progress bar, a timer ring).
class UiImage final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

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

protected:
    /// Drawn, never acting: nothing to do in the frame's passes.
    bool TakesFramePasses() const override { return false; }

private:
    /// The nine slices, each its own quad so that a renderer can copy it as a rectangle.
    void AddSlices(DrawList& list, const WidgetNode& node, const Rect& uvs) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
};

} // namespace pc
