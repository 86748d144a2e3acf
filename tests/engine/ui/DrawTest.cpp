/*
 * Checks the draw list the UI produces from widgets: item order, colours, positions, texture
 * coordinates and the triangles left by partial fills and sliced sprites. A test builds widgets on
 * the fixture's canvas, takes a list through Draw() and inspects its items by index, so
 * back-to-front order is part of what it checks. The fill and slice suites measure meshes by area,
 * and fills also by sample points, so they do not depend on how a shape is cut into triangles.
 * Canvas units equal screen points here, so vertex positions compare directly with the numbers
 * given to Box.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace pc::test {
namespace {

class DrawTest : public UiTest {
protected:
    DrawList Draw() {
        DrawList list;
        engine.ui().Draw(list);
        return list;
    }
    // A wrong index or an item of another kind throws (from at or std::get), which fails the test
    // instead of reading a wrong item. The reference points into the list, so it must not outlive
    // it.
    static const DrawTriangles& Triangles(const DrawList& list, size_t index) {
        return std::get<DrawTriangles>(list.items.at(index));
    }
    // Adds half the absolute cross product of each index triple, so winding does not matter.
    // Overlapping triangles count twice. Writing the bound as i + 2 < size keeps an empty index
    // list from wrapping the unsigned arithmetic.
    static float Area(const DrawTriangles& mesh) {
        float area = 0;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            glm::vec2 a = mesh.vertices[mesh.indices[i]].position;
            glm::vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
            glm::vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }
};

TEST_F(DrawTest, DrawsBackToFrontWithGroupOpacityMultipliedDown) {
    RectTransform* panel = RectTransform::Create("Panel", canvasRect);
    panel->Stretch();
    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    UiImage* back = Box("Back", panel, {540, 960}, {400, 400});
    back->SetColor({1, 0, 0, 0.8f});
    RectTransform* holder = RectTransform::Create("Holder", panel);
    holder->Stretch();
    holder->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Text* label = RectTransform::Create("Label", holder)->gameObject()->AddComponent<Text>();
    label->SetText("Level 3");
    label->SetColor(Color::white());
    Box("Hidden", panel, {0, 0}, {10, 10})->gameObject()->SetActive(false);

    group->SetAlpha(0.5f);
    DrawList list = Draw();
    // Only Back and Label count: Panel and Holder have no graphic, and Hidden is inactive.
    ASSERT_EQ(list.items.size(), 2u);
    const DrawTriangles& quad = Triangles(list, 0);
    // 0.8 from the colour times 0.5 from the panel's group. Holder's group is on a sibling branch
    // and must not affect this quad.
    EXPECT_FLOAT_EQ(quad.vertices[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(quad.vertices[0].color.r, 1);
    // Vertex 0 is the bottom-left corner and vertex 2 the top-right: 540 - 200 = 340 and 960 - 200
    // = 760, then 400 more on both axes.
    EXPECT_EQ(quad.vertices[0].position, glm::vec2(340, 760));
    EXPECT_EQ(quad.vertices[2].position, glm::vec2(740, 1160));
    const DrawText& text = std::get<DrawText>(list.items[1]);
    EXPECT_EQ(text.text, "Level 3");
    // Nested groups multiply: 1 x 0.5 x 0.5.
    EXPECT_FLOAT_EQ(text.color.a, 0.25f);
    // The label was given no size or anchors, so this is the default 100 x 100 rectangle about the
    // holder's centre (540, 960).
    EXPECT_EQ(text.rect, Rect(490, 910, 100, 100));

    // At zero opacity the items are left out altogether, not listed as transparent ones.
    group->SetAlpha(0);
    EXPECT_TRUE(Draw().items.empty());
}

TEST_F(DrawTest, CanvasesDrawInSortingOrder) {
    Box("Under", canvasRect, {100, 100}, {10, 10})->SetColor(Color::black());
    RectTransform* topRect = RectTransform::Create("Top");
    Canvas* top = topRect->gameObject()->AddComponent<Canvas>();
    Box("Over", topRect, {100, 100}, {10, 10})->SetColor(Color::white());
    // Top was created after the fixture's canvas, so putting it behind shows that sorting order
    // decides, not creation order.
    top->SetSortingOrder(-1);
    DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(Triangles(list, 0).vertices[0].color, Color::white());
    top->SetSortingOrder(1);
    // The temporary list lives until the end of this statement, so the reference from Triangles is
    // still valid here; keeping it in a variable would leave it dangling.
    EXPECT_EQ(Triangles(Draw(), 0).vertices[0].color, Color::black());
}

// One fill setting with its expected result. The radial cases use whole quarter turns, where the
// cuts fall on the image's axes and the share equals the amount even though the image is not
// square.
struct FillCase {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    /// The shown share of the image's area.
    float share;
    /// A screen point that must be covered and one that must not (relative to the image,
    /// 0 to 1 across).
    glm::vec2 inside;
    glm::vec2 outside;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter when a
// case fails.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "method " << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin)
        << (c.clockwise ? " cw " : " ccw ") << c.amount;
}

// Takes WithParamInterface instead of TestWithParam because DrawTest already brings the
// testing::Test base.
class FillTest : public DrawTest, public ::testing::WithParamInterface<FillCase> {};

// A point lies in a triangle when its signed areas against the three edges do not mix signs, which
// holds for either winding. A point exactly on an edge gives a zero and counts as covered, so
// sample points should keep clear of the fill's cut lines.
bool Covers(const DrawTriangles& mesh, glm::vec2 p) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        glm::vec2 a = mesh.vertices[mesh.indices[i]].position;
        glm::vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        glm::vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
            return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y);
        };
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) {
            return true;
        }
    }
    return false;
}

TEST_P(FillTest, CoversItsShareOfTheImage) {
    const FillCase& c = GetParam();
    // A 300 x 200 image with its bottom-left corner at (100, 100).
    UiImage* image = Box("Ring", canvasRect, {250, 200}, {300, 200});
    image->SetType(UiImage::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawTriangles& mesh = Triangles(list, 0);
    EXPECT_NEAR(Area(mesh), c.share * 300 * 200, 1);
    // Maps image fractions to the screen: (0.3, 0.2) becomes (100 + 90, 100 + 40) = (190, 140).
    auto at = [](glm::vec2 unit) { return glm::vec2(100, 100) + unit * glm::vec2(300, 200); };
    EXPECT_TRUE(Covers(mesh, at(c.inside)));
    EXPECT_FALSE(Covers(mesh, at(c.outside)));
}

// The sample points sit on either side of the cut. Three quarters clockwise from the left leave
// only the bottom-left quarter bare, so (0.1, 0.1) is outside. A vertical 0.6 from the top reaches
// down to 0.4, so 0.5 is covered and 0.3 is not.
INSTANTIATE_TEST_SUITE_P(
    Fill, FillTest,
    ::testing::Values(
        // A quarter from the bottom, clockwise: the bottom-left quarter.
        FillCase{FillMethod::Radial360,
                 FillOrigin::Bottom,
                 true,
                 0.25f,
                 0.25f,
                 {0.3f, 0.2f},
                 {0.7f, 0.2f}},
        // Counter-clockwise from the bottom: the bottom-right quarter.
        FillCase{FillMethod::Radial360,
                 FillOrigin::Bottom,
                 false,
                 0.25f,
                 0.25f,
                 {0.7f, 0.2f},
                 {0.3f, 0.2f}},
        FillCase{
            FillMethod::Radial360, FillOrigin::Top, true, 0.5f, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        FillCase{FillMethod::Radial360,
                 FillOrigin::Left,
                 true,
                 0.75f,
                 0.75f,
                 {0.9f, 0.9f},
                 {0.1f, 0.1f}},
        FillCase{FillMethod::Horizontal,
                 FillOrigin::Left,
                 true,
                 0.3f,
                 0.3f,
                 {0.25f, 0.5f},
                 {0.35f, 0.5f}},
        FillCase{FillMethod::Horizontal,
                 FillOrigin::Right,
                 true,
                 0.3f,
                 0.3f,
                 {0.75f, 0.5f},
                 {0.65f, 0.5f}},
        FillCase{
            FillMethod::Vertical, FillOrigin::Top, true, 0.6f, 0.6f, {0.5f, 0.5f}, {0.5f, 0.3f}}));

TEST_F(DrawTest, EmptyFillDrawsNothingAndRawImagesUseTheirUvRect) {
    UiImage* image = Box("Empty", canvasRect, {100, 100}, {10, 10});
    image->SetType(UiImage::Type::Filled);
    // Negative amounts are clamped to 0, and an empty fill adds no item, which is why the photo
    // below is item 0.
    image->SetFillAmount(-3);
    EXPECT_EQ(image->fillAmount(), 0);
    EXPECT_TRUE(Draw().items.empty());

    auto photo = RectTransform::Create("Photo", canvasRect)->gameObject()->AddComponent<RawImage>();
    photo->SetTexture(Texture2D::Create(4, 4));
    // The rectangle is x, y, width, height, so the far corner is (0.5 + 0.5, 0 + 1) = (1, 1).
    photo->SetUvRect({0.5f, 0, 0.5f, 1});
    DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawTriangles& quad = Triangles(list, 0);
    EXPECT_EQ(quad.texture, photo->texture());
    EXPECT_EQ(quad.vertices[0].uv, glm::vec2(0.5f, 0));
    EXPECT_EQ(quad.vertices[2].uv, glm::vec2(1, 1));
}

struct SliceCase {
    glm::vec2 size;
    /// The corners' side on screen.
    float corner;
    /// Slices drawn: nine, or six when the corners take the whole height.
    size_t slices;
};

class SlicedTest : public DrawTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SlicedTest, CornersKeepTheirSizeAndOnlyTheEdgesAndMiddleStretch) {
    // The right half of a 384 x 192 texture, with a 48-pixel frame.
    auto sprite = Sprite::Create(Texture2D::Create(384, 192), Rect(192, 0, 192, 192), {0.5f, 0.5f},
                                 100, glm::vec4(48));
    // Create gives a null sprite when the border does not fit, and the sprite is dereferenced
    // below.
    ASSERT_TRUE(sprite);
    const glm::vec2 size = GetParam().size;
    const float c = GetParam().corner;
    UiImage* panel = Box("Panel", canvasRect, {540, 960}, size);
    panel->SetSprite(sprite);
    panel->SetType(UiImage::Type::Sliced);

    DrawList list = Draw();
    ASSERT_EQ(list.items.size(), GetParam().slices);
    const glm::vec2 low = glm::vec2(540, 960) - size / 2.0f;
    // Bottom row first, left to right: the corner, the bottom edge, the corner.
    const DrawTriangles& corner = Triangles(list, 0);
    EXPECT_EQ(corner.vertices[0].position, low);
    EXPECT_EQ(corner.vertices[2].position, low + glm::vec2(c));
    EXPECT_EQ(corner.vertices[0].uv, glm::vec2(0.5f, 0));
    // The sprite starts at 192 / 384 = 0.5 and its frame ends at 240 / 384 = 0.625 and 48 / 192 =
    // 0.25. These stay the same when the corner shrinks on screen, so it is scaled, not cropped.
    EXPECT_EQ(corner.vertices[2].uv, glm::vec2(0.625f, 0.25f));
    const DrawTriangles& edge = Triangles(list, 1);
    EXPECT_EQ(edge.vertices[2].position - edge.vertices[0].position, glm::vec2(size.x - 2 * c, c));
    // Item 4 is the centre of a 3 x 3 grid; with six slices there is no middle row and that index
    // is the top edge.
    if (GetParam().slices == 9) {
        const DrawTriangles& middle = Triangles(list, 4);
        EXPECT_EQ(middle.vertices[0].uv, glm::vec2(0.625f, 0.25f));
        EXPECT_EQ(middle.vertices[2].uv, glm::vec2(0.875f, 0.75f));
    }
    const DrawTriangles& top = Triangles(list, list.items.size() - 1);
    EXPECT_EQ(top.vertices[2].position, low + size);
    EXPECT_EQ(top.vertices[2].uv, glm::vec2(1, 1));
    float area = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        EXPECT_EQ(Triangles(list, i).texture, sprite->texture());
        area += Area(Triangles(list, i));
    }
    // Together with the corner checks, the total shows that the slices fill the panel: 800 x 400
    // gives 320000.
    EXPECT_NEAR(area, size.x * size.y, 1);
}

// Two 48-unit corners need 96 units of height; with only 84 the side becomes 84 / 2 = 42, and the
// row between them vanishes.
INSTANTIATE_TEST_SUITE_P(Sizes, SlicedTest,
                         ::testing::Values(SliceCase{{800, 400}, 48, 9},
                                           // Too low for two corners: both shrink, staying
                                           // square, and meet in the middle.
                                           SliceCase{{860, 84}, 42, 6}));

// Opposite borders are judged together: 40 and 30 each fit in 64, but their sum of 70 does not. A
// negative border is refused as well.
TEST_F(DrawTest, ABorderThatDoesNotFitTheSpriteIsRefused) {
    auto texture = Texture2D::Create(64, 64);
    EXPECT_FALSE(
        Sprite::Create(texture, Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100, glm::vec4(40, 0, 30, 0)));
    EXPECT_FALSE(
        Sprite::Create(texture, Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100, glm::vec4(0, -1, 0, 0)));
    EXPECT_TRUE(Log::Contains("does not fit the 64 x 64 rectangle", LogLevel::Error));
}

} // namespace
} // namespace pc::test
