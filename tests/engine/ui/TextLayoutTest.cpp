/*
 * Checks where LayoutText breaks lines and where it puts the cursors for different anchors, using
 * sizes derived from the layout's own constants. Cursor coordinates have their origin at the box's
 * centre with y upwards, and a cursor's y is the top of its line.
 */
#include "engine/ui/TextLayout.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pc::test {
namespace {

// With a font size of 20 every character advances 11 units: a 110-unit rectangle holds ten.
constexpr float kFont = 20;
constexpr float kAdvance = kFont * TextLayout::kAdvance;
constexpr glm::vec2 kBox{10 * kAdvance, 200};

std::vector<int> LineStarts(const TextLayout& layout) {
    std::vector<int> starts;
    for (const TextLine& line : layout.lines) {
        starts.push_back(line.startCharIdx);
    }
    return starts;
}

struct BreakCase {
    const char* text;
    std::vector<int> starts;
};

class TextLayoutBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(TextLayoutBreakTest, LinesBreakAfterNewlinesAndBeforeAWordThatWouldPassTheWidth) {
    TextLayout layout = LayoutText(GetParam().text, kFont, TextAnchor::UpperLeft, kBox);
    EXPECT_EQ(LineStarts(layout), GetParam().starts);
    EXPECT_EQ(layout.characterCount(), static_cast<int>(std::string(GetParam().text).size()) + 1)
        << "one cursor per character and the end";
}

// In "cosy rug for you" the word "for" would end at character 12, past ten, so it starts the next
// line at index 9. A word longer than the line is split at ten. Empty text has no lines but still
// one cursor.
INSTANTIATE_TEST_SUITE_P(Texts, TextLayoutBreakTest,
                         ::testing::Values(BreakCase{"", {}}, BreakCase{"short", {0}},
                                           BreakCase{"one\ntwo", {0, 4}},
                                           BreakCase{"cosy rug for you", {0, 9}},
                                           BreakCase{"abcdefghijklmno", {0, 10}}));

TEST(TextLayoutTest, AlignmentPlacesEachLineAndTheBlock) {
    TextLayout left = LayoutText("ab\nabcd", kFont, TextAnchor::UpperLeft, kBox);
    EXPECT_FLOAT_EQ(left.cursors[0].x, -kBox.x / 2);
    EXPECT_FLOAT_EQ(left.cursors[0].y, kBox.y / 2) << "the first line's top at the top";
    // Index 3 is the second line's first character, because the newline at index 2 has a cursor
    // too.
    EXPECT_FLOAT_EQ(left.cursors[3].y, kBox.y / 2 - kFont * TextLayout::kLineHeight);

    TextLayout centred = LayoutText("ab\nabcd", kFont, TextAnchor::MiddleCenter, kBox);
    EXPECT_FLOAT_EQ(centred.cursors[0].x, -kAdvance) << "two characters about the middle";
    EXPECT_FLOAT_EQ(centred.cursors[3].x, -2 * kAdvance);
    // Two lines centred on 0 put the first line's top one line height above it.
    EXPECT_FLOAT_EQ(centred.cursors[0].y, kFont * TextLayout::kLineHeight) << "block centred";

    TextLayout right = LayoutText("ab", kFont, TextAnchor::LowerRight, kBox);
    EXPECT_FLOAT_EQ(right.cursors.back().x, kBox.x / 2) << "the end at the right edge";
    EXPECT_FLOAT_EQ(right.cursors[0].y, -kBox.y / 2 + kFont * TextLayout::kLineHeight);
}

} // namespace
} // namespace pc::test
