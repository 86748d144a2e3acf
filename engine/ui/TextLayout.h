#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/DrawList.h"

namespace pc {

/// One laid-out line of a text.
struct TextLine {
    /// The index (in characters) of its first character.
    int startCharIdx = 0;
    float height = 0;
    /// The top of the line, in the rectangle's own space.
    float topY = 0;
};

/// Where a text's lines and characters fall in its rectangle, for decorations drawn with it
/// (underlines). Positions are in canvas units, from the rectangle's centre, y up. The renderer
/// draws the glyphs; this layout estimates them: every character advances kAdvance of the font
/// size (about the average of the sans-serif face the renderer uses) and lines are kLineHeight
/// of it apart. Lines break after a newline and, when a word would pass the rectangle's width,
/// after the last space before it (or before the character, in a word longer than the width).
struct TextLayout {
    static constexpr float kAdvance = 0.55f;
    static constexpr float kLineHeight = 1.17f;

    std::vector<TextLine> lines;
    /// The cursor of every character (UTF-8 code points; a newline and a space are characters),
    /// then the cursor after the last: the character's left edge and the top of its line.
    std::vector<glm::vec2> cursors;

    int characterCount() const { return static_cast<int>(cursors.size()); }
};

/// Lays `text` out in a rectangle of `size` as the alignment places it. An empty text has no
/// lines and only the end cursor.
TextLayout LayoutText(std::string_view text, float fontSize, TextAnchor alignment, glm::vec2 size);

} // namespace pc
