#include "engine/render/GrassEffect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ShaderEffects.h"

namespace pc::test {
namespace {

class GrassEffectTest : public ::testing::Test {
protected:
    GrassEffectTest() {
        pile->Fill(Color::FromBytes(40, 160, 80, 255));
        pile->Apply();
        // The mask as the game makes it: opaque, white where tufted, black elsewhere.
        mask->Fill(Color::black());
        mask->SetPixel(1, 0, Color::white());
        mask->SetPixel(2, 3, Color::white());
        mask->Apply();
        material->SetMainTexture(pile);
        material->SetTexture(GrassEffect::kMaskTexture, mask);
    }

    std::shared_ptr<Texture2D> pile = Texture2D::Create(4, 4);
    std::shared_ptr<Texture2D> mask = Texture2D::Create(4, 4, TextureFormat::RGB24);
    std::shared_ptr<Material> material = Material::Create(std::string(GrassEffect::kShaderName));
    ShaderEffects effects;
};

TEST_F(GrassEffectTest, PileShowsOnlyWhereTheMaskAllows) {
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    ASSERT_NE(shown, nullptr);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            bool tufted = (x == 1 && y == 0) || (x == 2 && y == 3);
            Color shownColour = shown->GetPixel(x, y);
            EXPECT_EQ(shownColour.a, tufted ? 1.0f : 0.0f) << x << ", " << y;
            EXPECT_NEAR(shownColour.g, 160 / 255.0f, 0.25f) << "the pile shades, keeps its yarn";
            EXPECT_GT(shownColour.g, shownColour.r);
        }
    }
}

// The mask lets the pile through by its red times its alpha, however the mask stores its texels.
TEST_F(GrassEffectTest, TheMaskReadsRedTimesAlphaInEveryFormat) {
    struct Case {
        TextureFormat format;
        Color texel;
        int shownAlpha;
    };
    const Case cases[] = {
        {TextureFormat::RGBA32, Color::FromBytes(255, 0, 0, 128), 128},
        {TextureFormat::RGBA32, Color::FromBytes(128, 9, 9, 128), 64},
        {TextureFormat::ARGB32, Color::FromBytes(128, 9, 9, 255), 128},
        {TextureFormat::RGB24, Color::FromBytes(200, 9, 9, 255), 200},
        {TextureFormat::Alpha8, Color::FromBytes(255, 255, 255, 100), 100},
    };
    for (const Case& test : cases) {
        auto formatted = Texture2D::Create(4, 4, test.format);
        formatted->SetPixel(3, 1, test.texel);
        formatted->Apply();
        material->SetTexture(GrassEffect::kMaskTexture, formatted);
        std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(std::lround(shown->GetPixel(3, 1).a * 255), test.shownAlpha)
            << static_cast<int>(test.format);
        EXPECT_EQ(shown->GetPixel(0, 0).a, 0.0f) << static_cast<int>(test.format);
    }
}

// The output is recomposed (its version moves) only when an input's version or identity moves.
TEST_F(GrassEffectTest, RecomposesOnlyWhenAnInputChanges) {
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    uint64_t version = shown->version();
    material->SetFloat("_UseShadowCast", 0);
    EXPECT_EQ(effects.TextureFor(material)->version(), version) << "nothing it reads changed";

    pile->SetPixel(1, 0, Color(1, 0, 0));
    EXPECT_EQ(effects.TextureFor(material)->version(), version) << "written, not applied";
    pile->Apply();
    EXPECT_GT(effects.TextureFor(material)->version(), version);
    EXPECT_GT(shown->GetPixel(1, 0).r, 0.6f);
    EXPECT_EQ(shown->GetPixel(1, 0).g, 0.0f);
    version = shown->version();

    auto cleared = Texture2D::Create(4, 4, TextureFormat::RGB24);
    cleared->Fill(Color::black());
    material->SetTexture(GrassEffect::kMaskTexture, cleared);
    EXPECT_GT(effects.TextureFor(material)->version(), version);
    EXPECT_EQ(shown->GetPixel(1, 0).a, 0.0f);
}

/// The brightness of the shown pile's green channel over a square: its mean and spread.
struct Spread {
    double mean = 0;
    double deviation = 0;
};
Spread GreenSpread(const Texture2D& shown, int x0, int y0, int size) {
    double sum = 0;
    double squares = 0;
    for (int y = y0; y < y0 + size; ++y) {
        for (int x = x0; x < x0 + size; ++x) {
            double g = shown.GetPixel(x, y).g;
            sum += g;
            squares += g * g;
        }
    }
    double n = static_cast<double>(size) * size;
    return {sum / n, std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)))};
}

// Long pile is shaggy (strands, dark between them); shaved pile short and even. The shaved state
// is followed a stamp at a time: only the stamped texels are redone.
TEST_F(GrassEffectTest, ShavedTexelsShowShortEvenPileAndOnlyTheStampIsRedone) {
    constexpr int kSize = 128;
    auto rug = Texture2D::Create(kSize, kSize);
    rug->Fill(Color::FromBytes(200, 120, 90));
    rug->Apply();
    auto full = Texture2D::Create(1, 1);
    full->Fill(Color::white());
    full->Apply();
    auto shaved = Texture2D::Create(kSize, kSize);
    shaved->Fill(Color(0, 0, 0, 0));
    shaved->Apply();
    material->SetMainTexture(rug);
    material->SetTexture(GrassEffect::kMaskTexture, full);
    material->SetTexture(GrassEffect::kShavedTexture, shaved);
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    uint64_t version = shown->version();

    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            shaved->SetPixel(x, y, Color::white());
        }
    }
    shaved->Apply();
    ASSERT_EQ(effects.TextureFor(material), shown);
    Spread cut = GreenSpread(*shown, 0, 0, 64);
    Spread uncut = GreenSpread(*shown, 64, 64, 64);
    EXPECT_LT(cut.deviation, uncut.deviation * 0.6) << "shaved pile is even, long pile shaggy";
    EXPECT_GT(cut.mean, uncut.mean) << "shaved pile shows brighter";
    PixelRect redone = shown->ChangedSince(version).bounds();
    EXPECT_EQ(redone.x, 0);
    EXPECT_EQ(redone.y, 0);
    EXPECT_EQ(redone.width, 64);
    EXPECT_EQ(redone.height, 64);
}

// A stroke combs the pile under the point and along a trail behind it, brightest at the point;
// ahead of it and far to the side the pile stays as it was. Moving the point redoes only the
// texels around its old and new places, and lifting the finger gives back the untouched pile.
TEST_F(GrassEffectTest, StrokeCombsThePileUnderAndBehindThePointOnly) {
    constexpr int kSize = 256;
    auto rug = Texture2D::Create(kSize, kSize);
    rug->Fill(Color::FromBytes(200, 120, 90));
    rug->Apply();
    auto full = Texture2D::Create(1, 1);
    full->Fill(Color::white());
    full->Apply();
    material->SetMainTexture(rug);
    material->SetTexture(GrassEffect::kMaskTexture, full);
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    const std::vector<uint8_t> untouched(shown->rawData().begin(), shown->rawData().end());
    auto bright = [&](int x, int y) { return GreenSpread(*shown, x, y, 8).mean; };
    const double before = bright(124, 124);
    const double beforeTrail = bright(84, 124);
    const double beforeAhead = bright(164, 124);
    uint64_t version = shown->version();

    // At the centre, radius 16 texels, stroking toward +u.
    material->SetVector(GrassEffect::kEffectPoint, {0.5f, 0.5f, 16.0f / kSize, 1});
    material->SetVector(GrassEffect::kEffectDirection, {1, 0, 0, 0});
    ASSERT_EQ(effects.TextureFor(material), shown);
    EXPECT_GT(bright(124, 124), before * 1.15) << "brighter under the finger";
    EXPECT_GT(bright(100, 124), beforeTrail * 1.05) << "combed behind the finger";
    EXPECT_LT(bright(100, 124), bright(124, 124)) << "the trail fades away from the finger";
    EXPECT_DOUBLE_EQ(bright(164, 124), beforeAhead) << "nothing ahead of the finger";
    PixelRect redone = shown->ChangedSince(version).bounds();
    EXPECT_LE(redone.width, 16 * 2 + 40 + 4);
    EXPECT_LE(redone.height, 16 * 2 + 4);
    EXPECT_GE(redone.x, 128 - 16 - 40 - 2);

    version = shown->version();
    material->SetVector(GrassEffect::kEffectPoint, {0.75f, 0.5f, 16.0f / kSize, 1});
    effects.TextureFor(material);
    PixelRect moved = shown->ChangedSince(version).bounds();
    EXPECT_LE(moved.x, 128 - 16 - 40) << "the old trail is given back";
    EXPECT_GE(moved.xMax(), 192 + 16) << "the new place is combed";
    EXPECT_LE(moved.height, 16 * 2 + 4) << "no other rows";

    material->SetVector(GrassEffect::kEffectPoint, {0.75f, 0.5f, 16.0f / kSize, 0});
    effects.TextureFor(material);
    EXPECT_TRUE(std::ranges::equal(shown->rawData(), untouched)) << "the finger lifted";
}

// A stroke recomposes the texels around it by the per-texel sums, the rest of the time whole
// rows go by the plain sums: both give the same pile wherever the finger does not reach, over
// any colours, shaved states and coverage, and on rows that are no whole number of tiles.
TEST_F(GrassEffectTest, CombedAndPlainCompositionsAgreeAwayFromTheFinger) {
    constexpr int kSize = 100;
    auto rug = Texture2D::Create(kSize, kSize);
    auto shaved = Texture2D::Create(kSize, kSize);
    auto coverage = Texture2D::Create(kSize, kSize, TextureFormat::RGB24);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            auto byte = [&](int salt) { return (x * 37 + y * 91 + salt * 53 + x * y) % 256; };
            rug->SetPixel(x, y, Color::FromBytes(byte(1), byte(2) | 0xe0, byte(3), byte(4)));
            shaved->SetPixel(x, y, Color::FromBytes(0, 0, 0, byte(5)));
            coverage->SetPixel(x, y, Color::FromBytes(byte(6), 0, 0));
        }
    }
    rug->Apply();
    shaved->Apply();
    coverage->Apply();
    material->SetMainTexture(rug);
    material->SetTexture(GrassEffect::kMaskTexture, coverage);
    material->SetTexture(GrassEffect::kShavedTexture, shaved);
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    const std::vector<uint8_t> plain(shown->rawData().begin(), shown->rawData().end());

    // At (40, 50), radius 10 texels, stroking toward +u: the trail reaches back to x = 15.
    material->SetVector(GrassEffect::kEffectPoint, {0.4f, 0.5f, 0.1f, 1});
    material->SetVector(GrassEffect::kEffectDirection, {1, 0, 0, 0});
    effects.TextureFor(material);
    int combed = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const size_t at = (static_cast<size_t>(y) * kSize + x) * 4;
            bool same = std::equal(plain.begin() + at, plain.begin() + at + 4,
                                   shown->rawData().begin() + at);
            float along = std::clamp(x + 0.5f, 15.0f, 40.0f);
            bool reached = std::hypot(x + 0.5f - along, y + 0.5f - 50) < 11;
            EXPECT_TRUE(same || reached) << x << ", " << y;
            combed += same ? 0 : 1;
        }
    }
    EXPECT_GT(combed, 100) << "the finger combs";

    material->SetVector(GrassEffect::kEffectPoint, {0.4f, 0.5f, 0.1f, 0});
    effects.TextureFor(material);
    EXPECT_TRUE(std::ranges::equal(shown->rawData(), plain)) << "the finger lifted";
}

TEST_F(GrassEffectTest, OtherShadersShowTheirMainTexture) {
    auto plain = Material::Create("Unlit");
    plain->SetMainTexture(pile);
    EXPECT_EQ(effects.TextureFor(plain), pile);
    material->SetTexture(GrassEffect::kMaskTexture, nullptr);
    EXPECT_EQ(effects.TextureFor(material), pile) << "no mask: the whole pile";
}

} // namespace
} // namespace pc::test
