#pragma once

#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace pc {

/// A texture (a photo, a render target) stretched over the widget's rectangle; without one, a
/// plain rectangle of the colour.
class RawImage : public Graphic {
public:
    /// Can be null.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
    /// The part of the texture shown, in texture coordinates (v = 0 at the bottom).
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uvRect) { uvRect_ = uvRect; }

    void AddTo(DrawList& list, const WidgetNode& node) const override;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace pc
