/*
 * Runs the widget tweens side by side through simulated frames, checks that each changes just its
 * own property, and then destroys a widget while its tweens are still running.
 */
#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace pc::test {
namespace {

TEST_F(UiTest, WidgetTweensAnimateTheirOwnPropertyOnly) {
    UiImage* image = Box("Fill", canvasRect, {0, 0}, {10, 10});
    image->SetFillAmount(0);
    image->SetColor({1, 0, 0, 1});
    Text* text = RectTransform::Create("Label", canvasRect)->gameObject()->AddComponent<Text>();
    CanvasGroup* group = canvasRect->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* rect = image->rectTransform();
    rect->SetAnchoredPosition({-200, 40});

    TweenFillAmount(image, 1, 1).SetEase(Ease::Linear);
    TweenFade(image, 0, 1).SetEase(Ease::Linear);
    TweenColor(text, Color::white(), 1).SetEase(Ease::Linear);
    TweenAlpha(group, 0, 1).SetEase(Ease::Linear);
    TweenAnchoredX(rect, 20, 1).SetEase(Ease::Linear);
    TweenAnchoredY(rect, 140, 1).SetEase(Ease::Linear);
    // Two frames of 0.25 s reach the middle of the linear one-second tweens: x is -200 + 110 = -90
    // and y is 40 + 50 = 90.
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(text->color(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(-90, 90));

    // This tween loses its target before it runs a frame; the group's tween must still finish.
    TweenAnchoredPosition(rect, {0, 0}, 0.5f);
    GameObject::Destroy(image->gameObject());
    Frames(2, 0.5);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
}

} // namespace
} // namespace pc::test
