#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class UiImage;

/// A banner ad: a strip across the bottom of the screen with a line of text, on a canvas of its
/// own over the game's (and under full-screen ads). Made hidden.
class BannerStrip : public Component {
public:
    static constexpr int kSortingOrder = 31000;
    /// Height of the strip in canvas units.
    static constexpr float kHeight = 150;

    /// A new persistent, hidden banner.
    static BannerStrip* Create();

    void SetBackgroundColor(const Color& color);
    void SetShown(bool shown);
    bool shown() const;

private:
    Ref<UiImage> strip_;
};

} // namespace pc
