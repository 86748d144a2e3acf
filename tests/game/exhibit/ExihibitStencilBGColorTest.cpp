/*
 * Pins down the exhibit backdrop's colours: how a hex code becomes a colour, with blue as the
 * fallback, and how a seeded series of random draws spreads over the table.
 */
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "common/EngineTest.h"
#include "engine/base/Random.h"
#include "game/exhibit/ExihibitStencilBGColor.h"

namespace pc::test {
namespace {

TEST(ExihibitStencilBGColorTest, CodesParseAsHtmlColoursAndAnythingElseIsPureBlue) {
    // Three digits are doubled one by one, so "fa0" reads as ff, aa, 00. Five digits, a non-hex
    // letter or a leading # give the fallback.
    const std::tuple<const char*, Color> cases[] = {
        {"e69e7c", Color::FromBytes(0xe6, 0x9e, 0x7c)},
        {"8C83B8", Color::FromBytes(0x8c, 0x83, 0xb8)},
        {"fa0", Color::FromBytes(0xff, 0xaa, 0x00)},
        {"00000080", Color::FromBytes(0, 0, 0)}, // the backdrop is always opaque
        {"", Color(0, 0, 1)},
        {"e69e7", Color(0, 0, 1)},
        {"g69e7c", Color(0, 0, 1)},
        {"#e69e7c", Color(0, 0, 1)},
    };
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(ExihibitStencilBGColor::ColorOfCode(code), expected) << code;
    }
}

class BackdropDrawTest : public EngineTest {};

TEST_F(BackdropDrawTest, EveryDrawIsATableColourAndTheLilacComesTwiceAsOften) {
    Random::InitState(7);
    std::set<std::tuple<float, float, float>> seen;
    int lilac = 0;
    int peach = 0;
    const Color kLilac = ExihibitStencilBGColor::ColorOfCode("8c83b8");
    const Color kPeach = ExihibitStencilBGColor::ColorOfCode("e69e7c");
    // Seventeen equal shares of 17000 draws are 1000 each. The lilac holds two, hence about 2000,
    // and the set merges them into 16 distinct colours.
    constexpr int kDraws = 17000;
    for (int i = 0; i < kDraws; ++i) {
        Color c = ExihibitStencilBGColor::GetRandomStencilBGColor();
        ASSERT_EQ(c.a, 1.0f);
        seen.insert({c.r, c.g, c.b});
        lilac += c == kLilac ? 1 : 0;
        peach += c == kPeach ? 1 : 0;
    }
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_NEAR(lilac, 2000, 200);
    EXPECT_NEAR(peach, 1000, 150);
}

} // namespace
} // namespace pc::test
