#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace pc {

/// A line or block of text laid out in the widget's rectangle. The renderer rasterises it.
class Text final : public Graphic {
public:
    Text() { SetColor(Color::black()); }

    /// Can be empty (then nothing is drawn).
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// In canvas units.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

    /// A DrawText over the rectangle's screen bounds, the font scaled to the screen.
    void AddTo(DrawList& list, const WidgetNode& node) const override;

protected:
    /// Drawn, never acting: nothing to do in the frame's passes.
    bool TakesFramePasses() const override { return false; }

private:
    std::string text_;
    float fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
};

} // namespace pc
