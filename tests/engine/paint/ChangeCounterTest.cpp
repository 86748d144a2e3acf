/*
 * Checks the running count of changed texels that a ChangeCounter keeps while a rug is painted,
 * undone and cleared. The seeded tests paint at random, then compare the kept count with one
 * worked out from the pixels and with a forced recount. The others fix one rule each, such as the
 * mask's cut-off, when new inputs are counted, or how counters add up in TotalRatio. Counters are
 * made disabled, so a test sets the inputs it needs and then enables them. TotalRatio is static
 * and takes in the enabled counters together.
 */
#include <vector>

#include "PaintFixture.h"
#include "engine/base/Random.h"
#include "engine/paint/ChangeCounter.h"

namespace pc::test {
namespace {

constexpr int kCounterTexels = 96;

class ChangeCounterTest : public PaintTest {
protected:
    ChangeCounter* MakeCounter(PaintableTexture* paintable) {
        auto* counter = GameObject::Create("counter")->AddComponent<ChangeCounter>();
        counter->SetEnabled(false);
        counter->paintable = paintable;
        return counter;
    }

    /// The count worked out from the pixels alone, as the counter defines it.
    static int64_t BruteForceCount(const PaintableTexture& rug, const Texture2D& reference,
                                   const Texture2D& mask, float threshold) {
        int64_t count = 0;
        for (int y = 0; y < rug.height; ++y) {
            for (int x = 0; x < rug.width; ++x) {
                // The mask and the reference are read at the rug's own coordinates, so both must
                // be of the rug's size.
                if (mask.GetPixel(x, y).a <= 0.1f) {
                    continue;
                }
                Color now = At(rug, x, y);
                Color then = reference.GetPixel(x, y);
                // The largest channel difference decides, not the sum: changes of 0.15 in each of
                // two channels stay uncounted at a threshold of 0.2.
                float largest = std::max({std::abs(now.r - then.r), std::abs(now.g - then.g),
                                          std::abs(now.b - then.b), std::abs(now.a - then.a)});
                // The small margin keeps float rounding from counting a difference that equals the
                // threshold.
                count += largest > threshold + 1e-6f ? 1 : 0;
            }
        }
        return count;
    }
};

class ChangeCounterSeedTest : public ChangeCounterTest,
                              public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ChangeCounterSeedTest, TheKeptCountEqualsAFullRecountThroughStampsUndosAndClears) {
    Rng rng(GetParam());
    auto uniform = [&](float low, float high) {
        return low + (high - low) * static_cast<float>(rng.NextDouble());
    };
    auto start =
        Picture(kCounterTexels, [](int x, int y) { return Color::FromBytes(x, y, 128, 200); });
    PaintableTexture* rug = MakeRug(kCounterTexels, 10, start);
    // Closes the 8-texel squares whose two indices add up to a multiple of 3: 48 of the 144
    // squares, which leaves 6144 of 9216 texels measured.
    auto mask = Picture(kCounterTexels, [](int x, int y) {
        return Color(1, 1, 1, (x / 8 + y / 8) % 3 == 0 ? 0.0f : 1.0f);
    });
    // The left half equals the start, so only paint makes it count. The right half counts before
    // any paint: its red starts at 95/255 at most, about 0.37 against 0.9, far over the 0.2
    // threshold. Paint can thus both raise and lower the count.
    auto reference = Picture(kCounterTexels, [](int x, int y) {
        return x < kCounterTexels / 2 ? Color::FromBytes(x, y, 128, 200)
                                      : Color(0.9f, 0.2f, 0.1f, 1);
    });
    ChangeCounter* counter = MakeCounter(rug);
    counter->threshold = 0.2f;
    counter->SetMaskTexture(mask);
    counter->SetReferenceTexture(reference);
    counter->SetEnabled(true);
    DecalPainter* painter = MakePainter(1, Color::white(), 0.5f);

    // About 60% of the steps paint a stroke, 15% store a state, 18% undo and 7% clear, so the kept
    // count must follow pixels that go back as well as forward.
    for (int step = 0; step < 60; ++step) {
        float roll = uniform(0.0f, 1.0f);
        if (roll < 0.6f) {
            painter->radius = uniform(0.1f, 2.0f);
            painter->color = {uniform(0.0f, 1.0f), uniform(0.0f, 1.0f), uniform(0.0f, 1.0f), 1};
            painter->opacity = uniform(0.1f, 1.0f);
            painter->blendMode = roll < 0.1f ? BlendMode::LowerAlpha : BlendMode::AlphaBlend;
            glm::vec3 from(uniform(-6.0f, 6.0f), 0, uniform(-6.0f, 6.0f));
            glm::vec3 to = from + glm::vec3(uniform(-2.0f, 2.0f), 0, uniform(-2.0f, 2.0f));
            painter->HandleHitLine(false, 0, 1, 0, from, to, LookDown());
        } else if (roll < 0.75f) {
            engine.paint().StoreAllStates();
        } else if (roll < 0.93f) {
            engine.paint().UndoAll();
        } else {
            rug->Clear();
        }
    }
    // Read before Recount, which would replace a count that had drifted and leave nothing to
    // compare.
    int64_t kept = counter->changedCount();
    EXPECT_EQ(kept, BruteForceCount(*rug, *reference, *mask, counter->threshold));
    counter->Recount();
    EXPECT_EQ(counter->changedCount(), kept);
    // Two counts of zero would agree without proving anything.
    EXPECT_GT(kept, 0);
}

// A blank start is a reference of one colour, which the counter keeps as one word.
TEST_P(ChangeCounterSeedTest, AgainstABlankStartTheKeptCountEqualsAFullRecount) {
    Rng rng(GetParam());
    auto uniform = [&](float low, float high) {
        return low + (high - low) * static_cast<float>(rng.NextDouble());
    };
    // No start and no reference are given, so the counter measures against transparent black; the
    // blank picture below plays that part for the brute-force count only.
    PaintableTexture* rug = MakeRug(kCounterTexels, 10, nullptr);
    auto mask = Picture(kCounterTexels, [](int x, int y) {
        return Color(1, 1, 1, (x / 8 + y / 8) % 3 == 0 ? 0.0f : 1.0f);
    });
    auto blank = Picture(kCounterTexels, [](int, int) { return Color(0, 0, 0, 0); });
    ChangeCounter* counter = MakeCounter(rug);
    counter->SetMaskTexture(mask);
    counter->SetEnabled(true);
    DecalPainter* painter = MakePainter(1, Color::white(), 0.75f);
    for (int step = 0; step < 40; ++step) {
        painter->radius = uniform(0.1f, 2.0f);
        painter->opacity = uniform(0.05f, 1.0f);
        painter->blendMode = step % 5 == 4 ? BlendMode::LowerAlpha : BlendMode::AlphaBlend;
        painter->HandleHitPoint(
            false, 0, 1, 0, glm::vec3(uniform(-6.0f, 6.0f), 0, uniform(-6.0f, 6.0f)), LookDown());
    }
    int64_t kept = counter->changedCount();
    EXPECT_EQ(kept, BruteForceCount(*rug, *blank, *mask, counter->threshold));
    counter->Recount();
    EXPECT_EQ(counter->changedCount(), kept);
    EXPECT_GT(kept, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChangeCounterSeedTest,
                         ::testing::Values(1u, 7u, 42u, 1234u, 99991u));

TEST_F(ChangeCounterTest, TheRatioIsChangedOverMaskedPixels) {
    PaintableTexture* rug = MakeRug(kCounterTexels);
    ChangeCounter* counter = MakeCounter(rug);
    // Only the left half is measured; the reference is the start (transparent).
    counter->SetMaskTexture(Picture(kCounterTexels, [](int x, int) {
        return Color(1, 1, 1, x < kCounterTexels / 2 ? 1.0f : 0.0f);
    }));
    counter->SetEnabled(true);
    EXPECT_EQ(counter->maskedCount(), kCounterTexels * kCounterTexels / 2);
    EXPECT_EQ(counter->ratio(), 0.0f);

    DecalPainter* painter = MakePainter(20, Color::white()); // covers the whole rug
    PaintAt(painter, {0, 0, 0});
    // Paint also covers the unmeasured right half, yet the ratio is 4608 / 4608: texels outside
    // the mask count neither above nor below the line.
    EXPECT_FLOAT_EQ(counter->ratio(), 1.0f);
    EXPECT_FLOAT_EQ(ChangeCounter::TotalRatio(), 1.0f);
}

// 17 x 17 texels: not a whole number of the blocks the counter reads at once.
constexpr int kOddTexels = 17;

TEST_F(ChangeCounterTest, TexelsAreMeasuredWhereTheMaskIsAboveATenth) {
    PaintableTexture* rug = MakeRug(kOddTexels);
    ChangeCounter* counter = MakeCounter(rug);
    // Alphas counting up from 234 and round again, to 10 at the last texel: 234 to 255 (22
    // measured), 0 to 255 (230 measured), 0 to 10 (none).
    counter->SetMaskTexture(Picture(kOddTexels, [](int x, int y) {
        // A byte of 25 is 0.098 and 26 is 0.102, so the cut-off falls between them and a full
        // round of 256 alphas has 230 measured ones, 26 to 255.
        return Color::FromBytes(255, 255, 255,
                                static_cast<uint8_t>((y * kOddTexels + x + 234) % 256));
    }));
    counter->SetEnabled(true);
    EXPECT_EQ(counter->maskedCount(), 22 + 230);
}

// A start of one colour is kept as one word; one texel of another anywhere is not.
TEST_F(ChangeCounterTest, AStartWithOneTexelOfAnotherColourIsComparedTexelByTexel) {
    // Of 289 texels these are the second, the middle one (144, at 8, 8) and the last, in the
    // leftover after the whole blocks. Nothing is painted, so treating the start as one colour
    // would show up as a count above 0.
    for (int odd : {1, kOddTexels * kOddTexels / 2, kOddTexels * kOddTexels - 1}) {
        PaintableTexture* rug =
            MakeRug(kOddTexels, 10, Picture(kOddTexels, [&](int x, int y) {
                        return y * kOddTexels + x == odd ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
                    }));
        ChangeCounter* counter = MakeCounter(rug);
        counter->SetEnabled(true);
        EXPECT_EQ(counter->changedCount(), 0) << "odd texel " << odd;
    }
}

// A level sets the mask and then the reference of a counter already enabled: one whole count
// between them, taken at the first read, which sees both and the paint made before it.
TEST_F(ChangeCounterTest, NewInputsAreCountedOnceAtTheNextReadOrChange) {
    PaintableTexture* rug = MakeRug(kCounterTexels);
    ChangeCounter* counter = MakeCounter(rug);
    counter->SetEnabled(true);
    EXPECT_EQ(counter->maskedCount(), kCounterTexels * kCounterTexels);
    // Taken after the read above, so the first whole count is not part of the differences below.
    const int64_t before = counter->rebuildCount();
    auto left = Picture(kCounterTexels, [](int x, int) {
        return Color(1, 1, 1, x < kCounterTexels / 2 ? 1.0f : 0.0f);
    });
    auto red = Plain(kCounterTexels, Color(1, 0, 0, 1));
    counter->SetMaskTexture(left);
    counter->SetReferenceTexture(red);
    PaintAt(MakePainter(20, Color(1, 0, 0, 1)), {0, 0, 0}); // the whole rug the reference's red
    EXPECT_EQ(counter->rebuildCount(), before + 1);
    EXPECT_EQ(counter->maskedCount(), kCounterTexels * kCounterTexels / 2);
    // The measured half now has the reference's red, so nothing differs; a count made before the
    // paint would give 1.
    EXPECT_EQ(counter->ratio(), 0.0f);
    EXPECT_EQ(counter->rebuildCount(), before + 1);

    // Set while disabled, the inputs are counted once the counter is enabled again.
    counter->SetEnabled(false);
    counter->SetReferenceTexture(nullptr); // the start: transparent, so all red counts
    counter->SetEnabled(true);
    EXPECT_FLOAT_EQ(counter->ratio(), 1.0f);
    EXPECT_FLOAT_EQ(ChangeCounter::TotalRatio(), 1.0f);
    EXPECT_EQ(counter->rebuildCount(), before + 2);
}

TEST_F(ChangeCounterTest, TheTotalRatioIsZeroWithNoCounterEnabled) {
    PaintableTexture* rug = MakeRug(kCounterTexels);
    ChangeCounter* counter = MakeCounter(rug);
    // Painted while the counter is disabled: the paint stays out of the total until the counter is
    // enabled, and then counts in full.
    PaintAt(MakePainter(20, Color::white()), {0, 0, 0});
    EXPECT_EQ(ChangeCounter::TotalRatio(), 0.0f);
    counter->SetEnabled(true);
    EXPECT_FLOAT_EQ(ChangeCounter::TotalRatio(), 1.0f);
    counter->gameObject()->SetActive(false);
    EXPECT_EQ(ChangeCounter::TotalRatio(), 0.0f);
}

TEST_F(ChangeCounterTest, TheTotalRatioWeighsCountersByTheirMaskedPixels) {
    PaintableTexture* rug = MakeRug(kCounterTexels);
    ChangeCounter* whole = MakeCounter(rug);
    ChangeCounter* left = MakeCounter(rug);
    left->SetMaskTexture(Picture(kCounterTexels, [](int x, int) {
        return Color(1, 1, 1, x < kCounterTexels / 4 ? 1.0f : 0.0f);
    }));
    whole->SetEnabled(true);
    left->SetEnabled(true);
    PaintAt(MakePainter(2.5f, Color::white()), {-5, 0, -2.5f});
    PaintAt(MakePainter(2.5f, Color::white()), {-5, 0, 2.5f});
    // With equal ratios the weighted and the plain mean would be the same, and the last check
    // would prove nothing. The masks measure 9216 and 2304 texels, so the total is 0.8 of whole's
    // ratio plus 0.2 of left's, not half of each.
    ASSERT_NE(whole->ratio(), left->ratio());
    float expected = static_cast<float>(whole->changedCount() + left->changedCount()) /
                     static_cast<float>(whole->maskedCount() + left->maskedCount());
    EXPECT_FLOAT_EQ(ChangeCounter::TotalRatio(), expected);
    EXPECT_NE(ChangeCounter::TotalRatio(), (whole->ratio() + left->ratio()) / 2);
}

TEST_F(ChangeCounterTest, ShavingIsCountedAgainstTheStartByDefault) {
    PaintableTexture* grass = MakeRug(kCounterTexels, 10, Plain(kCounterTexels, Color::white()));
    ChangeCounter* counter = MakeCounter(grass);
    counter->threshold = 0.5f;
    counter->SetEnabled(true);
    DecalPainter* razor = MakePainter(20, Color::white());
    razor->blendMode = BlendMode::LowerAlpha;
    razor->opacity = 0.4f;
    PaintAt(razor, {0, 0, 0});
    EXPECT_EQ(counter->ratio(), 0.0f); // lowered by 0.4: not more than the threshold
    // With no reference set, this second pass is still compared with the start's alpha of 1, not
    // with what the first pass left; that takes the difference past 0.5.
    PaintAt(razor, {0, 0, 0});
    EXPECT_FLOAT_EQ(counter->ratio(), 1.0f);
}

} // namespace
} // namespace pc::test
