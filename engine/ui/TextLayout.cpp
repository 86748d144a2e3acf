/*
 * Estimates where each line and character of a text falls, with fixed-width steps in place of real
 * glyph metrics. LayoutText turns the bytes into code points, breaks them into spans of indices,
 * then places each span by the alignment. The spans join without gaps, so each character gets
 * exactly one cursor, in order.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace pc {

namespace {

struct LineSpan {
    int start = 0;
    /// One past its last character (a closing newline or wrapped space included).
    int end = 0;
    /// Characters drawn: without a closing newline or trailing spaces.
    int visible = 0;
};

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) are skipped, so each lead byte counts as one character:
        // the three bytes of a euro sign give one 0xFFFD.
        if ((byte & 0xC0) != 0x80) {
            points.push_back(byte < 0x80 ? byte : 0xFFFD); // only spaces and newlines matter
        }
    }
    return points;
}

LineSpan Closed(const std::vector<char32_t>& points, int start, int end) {
    int visible = end;
    while (visible > start && (points[visible - 1] == U'\n' || points[visible - 1] == U' ')) {
        --visible;
    }
    return {start, end, visible - start};
}

std::vector<LineSpan> BreakLines(const std::vector<char32_t>& points, int perLine) {
    std::vector<LineSpan> lines;
    int count = static_cast<int>(points.size());
    int start = 0;
    int lastSpace = -1;
    for (int i = 0; i < count; ++i) {
        if (points[i] == U'\n') {
            lines.push_back(Closed(points, start, i + 1));
            start = i + 1;
            lastSpace = -1;
            continue;
        }
        // Spaces never force a break; they may hang past the width. With 5 per line, "aaa bbb"
        // overflows at index 5 and breaks after the space at 3, giving spans 0 to 4 and 4 to 7.
        if (points[i] != U' ' && i - start + 1 > perLine && i > start) {
            int end = lastSpace >= start ? lastSpace + 1 : i;
            lines.push_back(Closed(points, start, end));
            start = end;
            lastSpace = -1;
        }
        if (points[i] == U' ') {
            lastSpace = i;
        }
    }
    if (start < count) {
        lines.push_back(Closed(points, start, count));
    }
    return lines;
}

float LineLeft(TextAnchor alignment, float width, float lineWidth) {
    switch (alignment) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return -lineWidth / 2;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return width / 2 - lineWidth;
    default:
        return -width / 2;
    }
}

// Y points up, so this is the highest edge: a block 30 high in a rectangle 100 high starts at 50,
// 15 or -20 for upper, middle or lower.
float BlockTop(TextAnchor alignment, float height, float blockHeight) {
    switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return height / 2;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return -height / 2 + blockHeight;
    default:
        return blockHeight / 2;
    }
}

} // namespace

TextLayout LayoutText(std::string_view text, float fontSize, TextAnchor alignment, glm::vec2 size) {
    TextLayout layout;
    std::vector<char32_t> points = CodePoints(text);
    float advance = fontSize * TextLayout::kAdvance;
    float lineHeight = fontSize * TextLayout::kLineHeight;
    // At least one character per line, however narrow the rectangle; a font size of zero or less
    // skips the division.
    int perLine = advance > 0 ? std::max(1, static_cast<int>(size.x / advance)) : 1;
    std::vector<LineSpan> spans = BreakLines(points, perLine);
    float top = BlockTop(alignment, size.y, lineHeight * static_cast<float>(spans.size()));
    // Stays the end cursor only when there are no spans.
    glm::vec2 end{LineLeft(alignment, size.x, 0), top};
    for (size_t i = 0; i < spans.size(); ++i) {
        const LineSpan& span = spans[i];
        float lineTop = top - lineHeight * static_cast<float>(i);
        // Only visible characters count for alignment, so a trailing space does not shift a
        // centred line.
        float left = LineLeft(alignment, size.x, advance * static_cast<float>(span.visible));
        layout.lines.push_back({span.start, lineHeight, lineTop});
        for (int k = span.start; k < span.end; ++k) {
            layout.cursors.emplace_back(left + advance * static_cast<float>(k - span.start),
                                        lineTop);
        }
        end = {left + advance * static_cast<float>(span.end - span.start), lineTop};
    }
    layout.cursors.push_back(end);
    return layout;
}

} // namespace pc
