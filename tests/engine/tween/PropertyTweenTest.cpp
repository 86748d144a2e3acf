/*
 * Shows that TweenProperty can animate a component through a getter and a setter, given either as
 * member functions or as lambdas. The small wrappers build such tweens for a Gauge, and the tests
 * step the engine and read the result back through the same accessors. They cover several tweens
 * running on one component at once, and tweens whose component is destroyed or null.
 */
#include "common/EngineTest.h"
#include "engine/tween/ValueTweens.h"

namespace pc::test {
namespace {

/// Stands in for a widget: the fields that widget tweens animate, behind accessors.
class Gauge : public Component {
public:
    float fill() const { return fill_; }
    void SetFill(float fill) { fill_ = fill; }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    const glm::vec2& anchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(const glm::vec2& position) { anchored_ = position; }

private:
    float fill_ = 0;
    Color color_ = Color::white();
    glm::vec2 anchored_{0};
};

// Wrappers in the shape the widget tweens take.

Tween TweenFill(Gauge* gauge, float fill, float duration) {
    return TweenProperty(gauge, &Gauge::fill, &Gauge::SetFill, fill, duration);
}
Tween TweenColor(Gauge* gauge, const Color& color, float duration) {
    return TweenProperty(gauge, &Gauge::color, &Gauge::SetColor, color, duration);
}
Tween TweenAlpha(Gauge* gauge, float alpha, float duration) {
    // Only the alpha is animated as a number. The setter combines it with the colour the gauge has
    // at that moment, so changes made to the other channels during the tween survive.
    return TweenProperty(
        gauge, [](const Gauge& g) { return g.color().a; },
        [](Gauge& g, float a) { g.SetColor(g.color().WithAlpha(a)); }, alpha, duration);
}
Tween TweenAnchoredY(Gauge* gauge, float y, float duration) {
    // Same scheme for one coordinate: x is read afresh at each write and never overwritten with an
    // old value.
    return TweenProperty(
        gauge, [](const Gauge& g) { return g.anchoredPosition().y; },
        [](Gauge& g, float v) {
            g.SetAnchoredPosition({g.anchoredPosition().x, v});
        },
        y, duration);
}
Tween TweenAnchoredPosition(Gauge* gauge, const glm::vec2& position, float duration) {
    return TweenProperty(gauge, &Gauge::anchoredPosition, &Gauge::SetAnchoredPosition, position,
                         duration);
}

class PropertyTweenTest : public EngineTest {
protected:
    Gauge* gauge = GameObject::Create("gauge")->AddComponent<Gauge>();
};

TEST_F(PropertyTweenTest, WrappersAnimateTheirPropertyAndLeaveTheRestAlone) {
    gauge->SetAnchoredPosition({5, -260});
    TweenFill(gauge, 1, 0.5f).SetEase(Ease::Linear);
    // Out-back passes 190 on the way and comes back to it, so the position is checked only after
    // the end.
    TweenAnchoredY(gauge, 190, 0.5f).SetEase(Ease::OutBack, 0.4f);
    TweenAlpha(gauge, 0, 0.5f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(gauge->fill(), 0.5f);
    EXPECT_EQ(gauge->color().r, 1.0f) << "an alpha tween keeps the colour";
    Frames(1, 0.25);
    EXPECT_EQ(gauge->fill(), 1.0f);
    EXPECT_EQ(gauge->anchoredPosition(), glm::vec2(5, 190));
    EXPECT_EQ(gauge->color(), Color(1, 1, 1, 0));

    // The first three tweens have finished by now, so these two are the only writers of their
    // properties.
    TweenColor(gauge, Color::black(), 0.5f);
    TweenAnchoredPosition(gauge, {20, 0}, 0.5f);
    Frames(2, 0.25);
    EXPECT_EQ(gauge->color(), Color::black());
    EXPECT_EQ(gauge->anchoredPosition(), glm::vec2(20, 0));
}

TEST_F(PropertyTweenTest, WrapperTweenDiesWithItsObject) {
    bool completed = false;
    Tween fade = TweenAlpha(gauge, 0, 1).OnComplete([&] { completed = true; });
    Frames(1, 0.25);
    GameObject::Destroy(gauge->gameObject());
    // Eight more frames are 2 s, enough for the one-second fade to have completed had it lived on.
    Frames(8, 0.25);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
    // A null object yields an inactive handle, so callers can chain on the result without
    // checking.
    EXPECT_FALSE(TweenFill(nullptr, 1, 1).IsActive());
}

} // namespace
} // namespace pc::test
