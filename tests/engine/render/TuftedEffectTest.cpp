#include "engine/render/TuftedEffect.h"

#include <algorithm>
#include <functional>
#include <string>

#include "common/EngineTest.h"
#include "engine/paint/DecalPainter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/PilePattern.h"
#include "engine/render/ShaderEffects.h"
#include "engine/scene/GameObject.h"

namespace pc::test {
namespace {

std::shared_ptr<Material> TuftedMaterial(std::shared_ptr<Texture2D> yarn) {
    auto material = Material::Create(std::string(TuftedEffect::kShaderName));
    material->SetMainTexture(std::move(yarn));
    return material;
}

/// Where two textures of one size first differ, as "x, y"; empty when they hold the same bytes.
std::string FirstDifference(const Texture2D& a, const Texture2D& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return "sizes differ";
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
                return std::to_string(x) + ", " + std::to_string(y);
            }
        }
    }
    return {};
}

struct YarnCase {
    const char* name;
    uint8_t r, g, b;
};

void PrintTo(const YarnCase& yarn, std::ostream* out) {
    *out << yarn.name;
}

class TuftedYarnTest : public ::testing::TestWithParam<YarnCase> {};

// Yarn over the left half of a two-tile texture; on the right every partial alpha, as on the
// soft rim of a stroke, and nothing at all on some texels.
TEST_P(TuftedYarnTest, YarnTakesThePileAndKeepsItsColourWhileTheRestStaysClear) {
    const YarnCase& yarn = GetParam();
    constexpr int kSize = 2 * PilePattern::kTileSize;
    auto painted = Texture2D::Create(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int alpha = x < kSize / 2 ? 255 : (x + y * kSize / 2) % 256;
            painted->SetPixel(x, y, Color::FromBytes(yarn.r, yarn.g, yarn.b, alpha));
        }
    }
    painted->Apply();
    ShaderEffects effects;
    std::shared_ptr<Texture2D> shown = effects.TextureFor(TuftedMaterial(painted));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown, painted);

    double sum[3] = {};
    int lowest = 255;
    int highest = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            Color in = painted->GetPixel(x, y);
            Color out = shown->GetPixel(x, y);
            if (in.a == 0) {
                ASSERT_EQ(out.a, 0) << "untufted cloth shows through at " << x << ", " << y;
            } else if (in.a == 1) {
                ASSERT_EQ(out.a, 1) << "opaque yarn at " << x << ", " << y;
                // One whole tile: the whole pattern once.
                if (x < PilePattern::kTileSize && y < PilePattern::kTileSize) {
                    sum[0] += out.r;
                    sum[1] += out.g;
                    sum[2] += out.b;
                }
                int level = static_cast<int>(std::lround((out.r + out.g + out.b) * 255 / 3));
                lowest = std::min(lowest, level);
                highest = std::max(highest, level);
            } else {
                ASSERT_GT(out.a, 0) << "a frayed rim still holds yarn at " << x << ", " << y;
                ASSERT_NEAR(out.a, in.a, 0.25f) << x << ", " << y;
            }
        }
    }
    const uint8_t channels[3] = {yarn.r, yarn.g, yarn.b};
    constexpr double kTexels = PilePattern::kTileSize * PilePattern::kTileSize;
    for (int c = 0; c < 3; ++c) {
        double mean = sum[c] / kTexels * 255;
        EXPECT_GE(mean, channels[c] * 0.85) << "channel " << c << " darkened";
        EXPECT_LE(mean, channels[c] * 1.1 + 8) << "channel " << c << " lightened";
    }
    EXPECT_GT(highest - lowest, 30) << "the tufts show, on dark yarn too";
}

INSTANTIATE_TEST_SUITE_P(Colours, TuftedYarnTest,
                         ::testing::Values(YarnCase{"Red", 200, 40, 60},
                                           YarnCase{"White", 255, 255, 255},
                                           YarnCase{"Cream", 245, 240, 225},
                                           YarnCase{"Navy", 30, 40, 110},
                                           YarnCase{"Black", 20, 20, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A rug to stamp on, shown through the effect.
class TuftedRugTest : public EngineTest {
protected:
    TuftedRugTest() {
        GameObject* object = GameObject::Create("rug");
        object->SetActive(false);
        rug = object->AddComponent<PaintableTexture>();
        rug->width = kSize;
        rug->height = kSize;
        object->SetActive(true);
        material = TuftedMaterial(rug->texture());
    }

    void StampAt(int x, int y, uint8_t red) {
        const DecalCoverage& coverage = engine.paint().coverage().Round(40, 40, 0.5f);
        rug->StoreState();
        rug->Stamp(coverage, {x, y}, StampInk{red, 90, 30, 1.0f, BlendMode::AlphaBlend});
    }

    /// What a fresh effect composes from the rug as it is now.
    std::shared_ptr<Texture2D> ComposedAfresh() {
        ShaderEffects fresh;
        return fresh.TextureFor(material);
    }

    static constexpr int kSize = 200;
    PaintableTexture* rug = nullptr;
    std::shared_ptr<Material> material;
    ShaderEffects effects;
};

// An effect that follows the rug through its changes shows what composing it afresh shows:
// no stale rectangle left behind, no seam where a recomposed region meets the rest.
TEST_F(TuftedRugTest, FollowingTheChangesShowsWhatComposingAfreshShows) {
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    const struct {
        const char* step;
        std::function<void()> change;
    } steps[] = {
        {"one stamp", [&] { StampAt(60, 70, 220); }},
        {"two stamps in one frame",
         [&] {
             StampAt(100, 90, 40);
             StampAt(150, 40, 180);
         }},
        {"a stamp over the corner", [&] { StampAt(190, 195, 120); }},
        {"undo", [&] { rug->Undo(); }},
        {"more stamps than the history between frames",
         [&] {
             for (int i = 0; i < Texture2D::kChangeHistory + 2; ++i) {
                 StampAt(20 + i * 15, 30 + i * 12, static_cast<uint8_t>(i * 20));
             }
         }},
        {"clear", [&] { rug->Clear(); }},
        {"a stamp after the clear", [&] { StampAt(64, 128, 250); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        ASSERT_EQ(effects.TextureFor(material), shown) << step << ": the same output texture";
        EXPECT_EQ(FirstDifference(*shown, *ComposedAfresh()), "") << step;
    }
}

TEST_F(TuftedRugTest, AStampRecomposesAndUploadsOnlyItsRegion) {
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    shown->ConsumeDirtyRect();
    rug->texture()->ConsumeDirtyRect();
    StampAt(100, 100, 200);
    std::optional<PixelRect> stamped = rug->texture()->dirtyRect();
    ASSERT_TRUE(stamped);
    effects.TextureFor(material);
    EXPECT_EQ(shown->ConsumeDirtyRect(), stamped);
    EXPECT_EQ(rug->texture()->dirtyRect(), stamped) << "the rug's own rectangle is left as it was";
}

// A fast drag lays many more stamps in one frame than the texture tells changes apart; the line
// still recomposes and uploads only the rectangle it painted.
TEST_F(TuftedRugTest, APaintedLineRecomposesAndUploadsOnlyItsRectangle) {
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    shown->ConsumeDirtyRect();
    rug->texture()->ConsumeDirtyRect();
    DecalPainter* brush = GameObject::Create("brush")->AddComponent<DecalPainter>();
    // 10 texels on the unit quad, so stamps 2.5 texels apart: some 40 along this line.
    brush->radius = 0.05f;
    const uint64_t before = rug->texture()->version();
    ASSERT_TRUE(brush->HandleHitLine(false, 0, 1, 0, {-0.3f, -0.1f, 0}, {0.2f, 0.15f, 0},
                                     glm::quat(1, 0, 0, 0)));
    EXPECT_EQ(rug->texture()->version(), before + 1) << "one change for the whole line";
    std::optional<PixelRect> painted = rug->texture()->dirtyRect();
    ASSERT_TRUE(painted);
    EXPECT_LT(painted->width, kSize) << "a line across part of the rug";
    effects.TextureFor(material);
    EXPECT_EQ(shown->ConsumeDirtyRect(), painted);
    EXPECT_EQ(FirstDifference(*shown, *ComposedAfresh()), "");
}

// A slanted line redoes the texels of its stamps, not the whole box around it.
TEST_F(TuftedRugTest, ASlantedLineRecomposesItsStampsNotTheBoxAroundThem) {
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    // Yarn laid in the box's far corner without being published: only recomposing that texel
    // would show it.
    const glm::ivec2 corner(150, 45);
    const Color before = shown->GetPixel(corner.x, corner.y);
    uint8_t* hidden = rug->texture()->EditRawData({}).data() + (corner.y * kSize + corner.x) * 4;
    std::fill(hidden, hidden + 4, uint8_t{255});
    rug->texture()->ConsumeDirtyRect();
    DecalPainter* brush = GameObject::Create("brush")->AddComponent<DecalPainter>();
    brush->radius = 0.05f;
    auto world = [](float x, float y) { return glm::vec3(x / kSize - 0.5f, y / kSize - 0.5f, 0); };
    ASSERT_TRUE(brush->HandleHitLine(false, 0, 1, 0, world(40, 40), world(160, 160),
                                     glm::quat(1, 0, 0, 0)));
    std::optional<PixelRect> painted = rug->texture()->dirtyRect();
    ASSERT_TRUE(painted);
    ASSERT_FALSE(painted->Intersect({corner.x, corner.y, 1, 1}).empty())
        << "the corner lies in the line's box";
    effects.TextureFor(material);
    EXPECT_EQ(shown->GetPixel(corner.x, corner.y), before);
    EXPECT_NE(shown->GetPixel(100, 100), before) << "the line itself is shown";
}

TEST_F(TuftedRugTest, ANewInputIsComposedWhole) {
    std::shared_ptr<Texture2D> shown = effects.TextureFor(material);
    StampAt(100, 100, 200);
    effects.TextureFor(material);

    // Another texture of the same size at the same version: nothing but its identity differs.
    auto other = Texture2D::Create(kSize, kSize);
    other->Fill(Color::FromBytes(10, 200, 90, 255));
    while (other->version() < rug->texture()->version()) {
        other->Apply();
    }
    material->SetMainTexture(other);
    EXPECT_EQ(FirstDifference(*effects.TextureFor(material), *ComposedAfresh()), "");

    auto smaller = Texture2D::Create(32, 16);
    material->SetMainTexture(smaller);
    std::shared_ptr<Texture2D> resized = effects.TextureFor(material);
    EXPECT_EQ(resized->width(), 32);
    EXPECT_EQ(resized->height(), 16);

    material->SetMainTexture(nullptr);
    EXPECT_EQ(effects.TextureFor(material), nullptr) << "nothing to show";
}

} // namespace
} // namespace pc::test
