#include "UiFixture.h"
#include "engine/ui/RectTransform.h"

namespace pc::test {
namespace {

struct ReferenceCase {
    glm::vec2 reference;
    float match;
    /// Screen points per canvas unit.
    float scale;
};

void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << c.reference.x << "x" << c.reference.y << " match " << c.match;
}

class LayoutTest : public UiTest, public ::testing::WithParamInterface<ReferenceCase> {};

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_P(LayoutTest, NestedRectanglesFollowAnchorsPivotAndScale) {
    const ReferenceCase& c = GetParam();
    canvas->SetReferenceResolution(c.reference);
    canvas->SetMatchWidthOrHeight(c.match);
    ASSERT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    glm::vec2 size = canvas->size();

    // A panel stretched over the canvas with a 40-unit margin.
    RectTransform* panel = RectTransform::Create("Panel", canvasRect);
    panel->Stretch(40);
    // A bar across the panel's top: anchors (0,1)-(1,1), 120 high, pivot on its top edge,
    // hanging 10 below the edge.
    RectTransform* bar = RectTransform::Create("Bar", panel);
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 120});
    bar->SetAnchoredPosition({0, -10});
    // A 100 x 50 button at the bar's right end, pivot bottom-right, 20 in from the corner.
    RectTransform* button = RectTransform::Create("Button", bar);
    button->SetAnchors({1, 0}, {1, 0});
    button->SetPivot({1, 0});
    button->SetSizeDelta({100, 50});
    button->SetAnchoredPosition({-20, 20});

    Rect panelInCanvas(40, 40, size.x - 80, size.y - 80);
    Rect barInCanvas(40, size.y - 40 - 10 - 120, size.x - 80, 120);
    Rect buttonInCanvas(size.x - 40 - 20 - 100, barInCanvas.y + 20, 100, 50);
    ExpectRect(panel->canvasRect(), panelInCanvas);
    ExpectRect(bar->canvasRect(), barInCanvas);
    ExpectRect(button->canvasRect(), buttonInCanvas);
    ExpectRect(button->rect(), Rect(-100, 0, 100, 50));

    float s = c.scale;
    Rect onScreen = button->screenRect();
    ExpectRect(onScreen, Rect(buttonInCanvas.x * s, buttonInCanvas.y * s, 100 * s, 50 * s));

    // Scale turns about the pivot: halving keeps the bottom-right corner in place.
    button->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(button->canvasRect(), Rect(buttonInCanvas.xMax() - 50, buttonInCanvas.y, 50, 25));
}

INSTANTIATE_TEST_SUITE_P(Reference, LayoutTest,
                         ::testing::Values(ReferenceCase{{1080, 1920}, 0, 1},
                                           ReferenceCase{{540, 960}, 0.5f, 2},
                                           ReferenceCase{{1080, 960}, 1, 2},
                                           ReferenceCase{{720, 1920}, 0, 1.5f}));

} // namespace
} // namespace pc::test
