/*
 * Checks four small visual components: the pop-in scale, the turning rays, the sprite shadow
 * setting and the underlined link text. Scale and rotation are judged from the vertices the UI
 * system really draws, not from the components' own fields, so a value that never reaches the
 * screen would fail. The tests advance time by whole frames, and the expected angles follow from
 * the frame count. The link tests build their text on the same canvas and read each underline's
 * screen rectangle and its texture's colour.
 */
#include <algorithm>
#include <cmath>
#include <variant>

#include <gtest/gtest.h>

#include "common/EngineTest.h"
#include "common/OnScreen.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/MultipleLinkButton.h"
#include "game/economy/PunchUI.h"
#include "game/economy/RadialRotate.h"
#include "game/economy/Shadow2D.h"

namespace pc::test {
namespace {

/// A 200-unit square image in the middle of a canvas, to see how it is drawn.
class SmallEffectsTest : public EngineTest {
protected:
    SmallEffectsTest() {
        RectTransform* canvas = RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        RectTransform* rect = RectTransform::Create("widget", canvas);
        rect->Place({0, 0}, {540, 960}, {kSide, kSide});
        rect->gameObject()->AddComponent<UiImage>();
        widget = rect->gameObject();
    }

    /// The widget's bottom edge on screen, from its (0, 0) corner to its (1, 0) corner; zero
    /// when it is not drawn.
    glm::vec2 DrawnBottomEdge() {
        // Draws the whole UI into a fresh list and uses the first triangle item that has a vertex
        // at both corners. The corners are found by their texture coordinates, which stay with the
        // vertices however the widget is scaled or turned, so the vector between them carries both
        // size and angle.
        DrawList list;
        engine.ui().Draw(list);
        for (const DrawItem& item : list.items) {
            const auto* triangles = std::get_if<DrawTriangles>(&item);
            if (triangles == nullptr) {
                continue;
            }
            const DrawVertex* from = nullptr;
            const DrawVertex* to = nullptr;
            for (const DrawVertex& vertex : triangles->vertices) {
                // The tolerance allows for rounding in the coordinates. If several vertices share
                // a corner, the last one wins.
                from = glm::distance(vertex.uv, {0, 0}) < 1e-4f ? &vertex : from;
                to = glm::distance(vertex.uv, {1, 0}) < 1e-4f ? &vertex : to;
            }
            if (from != nullptr && to != nullptr) {
                return to->position - from->position;
            }
        }
        return {0, 0};
    }
    /// The drawn size as a share of the widget's own.
    float DrawnScale() { return glm::length(DrawnBottomEdge()) / kSide; }
    /// The drawn turn, in degrees counter-clockwise.
    float DrawnAngle() {
        // An undrawn widget has a zero edge and so reads as 0 degrees here, and as scale 0 above.
        glm::vec2 edge = DrawnBottomEdge();
        return glm::degrees(std::atan2(edge.y, edge.x));
    }

    // Side of the widget in canvas units, and the length that counts as scale 1.
    static constexpr float kSide = 200;
    GameObject* widget = nullptr;
};

TEST_F(SmallEffectsTest, PunchPopsFromNothingPastFullSizeAndSettlesEachTimeItIsShown) {
    GameObject* object = widget;
    // The component is added while the object is inactive, so that its first showing is the
    // SetActive(true) below and not the moment it is added.
    object->SetActive(false);
    auto* punch = object->AddComponent<PunchUI>();
    object->SetActive(true);
    // Two rounds, because the pop must play on every showing: the object is switched off and on at
    // the end of each, and the next round must again begin near zero.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Frames(1);
        EXPECT_LT(DrawnScale(), 0.3f) << "it starts from nothing";
        float largest = 0;
        // Follows the scale frame by frame, since the overshoot lies in the middle and is gone by
        // the time the scale settles at 1.
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            largest = std::max(largest, DrawnScale());
        }
        EXPECT_GT(largest, 1.02f) << "out-back overshoots";
        EXPECT_FLOAT_EQ(DrawnScale(), 1.0f);
        object->SetActive(false);
        object->SetActive(true);
    }

    // Changed before the object is hidden and shown again, so the new showing runs with the plain
    // easing from its start.
    punch->outBack = false;
    object->SetActive(false);
    object->SetActive(true);
    float largest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        largest = std::max(largest, DrawnScale());
    }
    EXPECT_LE(largest, 1.0f) << "the plain easing never overshoots";
    EXPECT_FLOAT_EQ(DrawnScale(), 1.0f);
}

TEST_F(SmallEffectsTest, RaysTurnAtTheirSpeedOnlyWhileSwitchedOnAndKeepTheirAngle) {
    auto* rays = widget->AddComponent<RadialRotate>();
    rays->rotateSpeed = 60;
    auto angle = [&] { return DrawnAngle(); };
    Frames(30);
    EXPECT_FLOAT_EQ(angle(), 0) << "still until switched on";

    rays->isRotating = true;
    // 60 degrees a second for 30 frames of 1/60 s is half a second, so 30 degrees.
    Frames(30, 1.0 / 60.0);
    EXPECT_NEAR(angle(), 30, 0.01f);
    rays->isRotating = false;
    Frames(30);
    EXPECT_NEAR(angle(), 30, 0.01f) << "it keeps its angle";
    // With the time scale at 0 the frames still run but no game time passes, so the rays stay at
    // 30 although they are switched on.
    Time::SetTimeScale(0);
    rays->isRotating = true;
    Frames(30);
    EXPECT_NEAR(angle(), 30, 0.01f) << "game time: paused under an ad";
    Time::SetTimeScale(1);
    // 15 more frames add 15 degrees to the 30 already there, which gives 45 and shows that nothing
    // was saved up during the pause.
    Frames(15);
    EXPECT_NEAR(angle(), 45, 0.01f) << "and it goes on from there";
}

TEST_F(SmallEffectsTest, Shadow2DMakesItsSpriteCastFromBothFaces) {
    GameObject* object = GameObject::Create("model");
    // Kept inactive so the test can tell adding the component from activating it: the sprite's
    // shadow mode is still Off after the first and becomes TwoSided with the second.
    object->SetActive(false);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(Texture2D::Create(8, 8), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8));
    object->AddComponent<Shadow2D>();
    EXPECT_EQ(sprite->shadowCasting(), ShadowCasting::Off);
    object->SetActive(true);
    EXPECT_EQ(sprite->shadowCasting(), ShadowCasting::TwoSided);

    // This object is active from the start and has no sprite, so the warning with its name must
    // come without any further call.
    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<Shadow2D>();
    EXPECT_TRUE(Log::Contains(fmt::format(Shadow2D::kNoSpriteLog, "bare"), LogLevel::Warning));
}

/// A link text centred on the canvas, 600 x 160 units.
class LinkButtonTest : public SmallEffectsTest {
protected:
    // Puts the link beside the widget on the same canvas. With its pivot in the middle, the
    // 600-unit box runs from x = 240 to x = 840. The text is set up before the button component is
    // added, and `text` then points at the newest link's text.
    MultipleLinkButton* MakeLink(const char* words, float fontSize,
                                 TextAnchor alignment = TextAnchor::MiddleCenter) {
        RectTransform* rect = RectTransform::Create("link", widget->transform()->parent());
        rect->Place({0, 0}, {540, 600}, {600, 160});
        rect->SetPivot({0.5f, 0.5f});
        text = rect->gameObject()->AddComponent<Text>();
        text->SetText(words);
        text->SetFontSize(fontSize);
        text->SetAlignment(alignment);
        text->SetColor(Color::FromBytes(40, 90, 200));
        return rect->gameObject()->AddComponent<MultipleLinkButton>();
    }

    // The underline's colour, alpha included, is read from its own texture, so one pixel is enough
    // to see it dim.
    static float Alpha(const Ref<UiImage>& line) {
        return line->sprite()->texture()->GetPixel(0, 0).a;
    }

    Text* text = nullptr;
};

TEST_F(LinkButtonTest, EveryLineIsUnderlinedInTheTextsColourBelowItsLine) {
    MultipleLinkButton* link = MakeLink("Terms of use\nPrivacy", 36);
    Frames(2);
    ASSERT_EQ(link->lines().size(), 2u);
    const char* names[] = {"underline0", "underline1"};
    // Starts above any real position so the first line passes; y grows upwards, so each later line
    // must have a smaller value.
    float lastY = 1e9f;
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Ref<UiImage>& line = link->lines()[i];
        EXPECT_EQ(line->gameObject()->name(), names[i]);
        EXPECT_TRUE(OnScreen(line));
        Rect drawn = line->rectTransform()->screenRect();
        EXPECT_FLOAT_EQ(drawn.height, 3) << "font size 36: 3 units thick";
        // 108 units, a floor that even the shorter word must clear, so an underline of almost no
        // length fails.
        EXPECT_GT(drawn.width, 36 * 3.0f) << "as long as its line";
        EXPECT_NEAR(drawn.center().x, 540, 1) << "centred like the text";
        EXPECT_LT(drawn.center().y, lastY) << "each below the one before";
        lastY = drawn.center().y;
        EXPECT_EQ(line->sprite()->texture()->GetPixel(0, 0), text->color());
    }
    float first = link->lines()[0]->rectTransform()->screenRect().width;
    float second = link->lines()[1]->rectTransform()->screenRect().width;
    EXPECT_GT(first, second) << "\"Terms of use\" is longer than \"Privacy\"";

    MultipleLinkButton* small = MakeLink("fine print", 8, TextAnchor::UpperLeft);
    Frames(2);
    ASSERT_EQ(small->lines().size(), 1u);
    // At font size 8 the line is still a full unit thick.
    EXPECT_FLOAT_EQ(small->lines()[0]->rectTransform()->screenRect().height, 1);
    // The box is 600 wide and centred on 540, so its left edge is at 240.
    EXPECT_NEAR(small->lines()[0]->rectTransform()->screenRect().x, 540 - 300, 1)
        << "left-aligned: from the text's left edge";
}

TEST_F(LinkButtonTest, ALengthChangeRebuildsTheUnderlinesAndAnEqualLengthDoesNot) {
    MultipleLinkButton* link = MakeLink("Read more", 36);
    Frames(2);
    ASSERT_EQ(link->lines().size(), 1u);
    // A handle to the underline object itself. It tells a kept underline from a rebuilt one, and
    // turns false once that object is destroyed.
    Ref<UiImage> built = link->lines()[0];
    // "Read more" and "Read less" both have 9 characters, so the change of words alone must not
    // replace the underline.
    text->SetText("Read less");
    Frames(2);
    EXPECT_TRUE(link->lines()[0] == built) << "same length: kept";
    // Too long for one line of 600 units at size 36, so the rebuild has to follow the wrapped
    // lines and not just the line breaks in the text.
    text->SetText("Read the whole story of this rug, from the first tuft to the last");
    Frames(2);
    EXPECT_GT(link->lines().size(), 1u) << "rebuilt for the wrapped lines";
    EXPECT_FALSE(built) << "the old underline is gone";
}

TEST_F(LinkButtonTest, AClickRunsTheActionAndTheUnderlinesDimWhileHeld) {
    MultipleLinkButton* link = MakeLink("Privacy", 36);
    Frames(2);
    glm::vec2 centre = text->rectTransform()->screenRect().center();
    Tap(centre); // no action set: nothing happens
    int clicks = 0;
    // Set only after the first tap, so the count of 1 below also shows that the earlier tap is not
    // replayed.
    link->SetClickEvent([&clicks] { ++clicks; });
    ASSERT_EQ(link->lines().size(), 1u);
    // Read before the press, so the held and released values are compared with the link's own
    // resting alpha and not with a fixed number.
    float resting = Alpha(link->lines()[0]);
    Down(centre);
    Frames(1);
    EXPECT_NEAR(Alpha(link->lines()[0]), resting * MultipleLinkButton::kPressedAlpha, 0.01f);
    Up();
    Frames(1);
    // One press and release counts once, and the alpha must return to its resting value.
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Alpha(link->lines()[0]), resting, 0.01f);
}

} // namespace
} // namespace pc::test
