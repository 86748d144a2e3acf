#include <algorithm>
#include <cmath>
#include <variant>

#include <gtest/gtest.h>

#include "common/EngineTest.h"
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
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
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
        glm::vec2 edge = DrawnBottomEdge();
        return glm::degrees(std::atan2(edge.y, edge.x));
    }

    static constexpr float kSide = 200;
    GameObject* widget = nullptr;
};

TEST_F(SmallEffectsTest, PunchPopsFromNothingPastFullSizeAndSettlesEachTimeItIsShown) {
    GameObject* object = widget;
    object->SetActive(false);
    auto* punch = object->AddComponent<PunchUI>();
    object->SetActive(true);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Frames(1);
        EXPECT_LT(DrawnScale(), 0.3f) << "it starts from nothing";
        float largest = 0;
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            largest = std::max(largest, DrawnScale());
        }
        EXPECT_GT(largest, 1.02f) << "out-back overshoots";
        EXPECT_FLOAT_EQ(DrawnScale(), 1.0f);
        object->SetActive(false);
        object->SetActive(true);
    }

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
    Frames(30, 1.0 / 60.0);
    EXPECT_NEAR(angle(), 30, 0.01f);
    rays->isRotating = false;
    Frames(30);
    EXPECT_NEAR(angle(), 30, 0.01f) << "it keeps its angle";
    Time::SetTimeScale(0);
    rays->isRotating = true;
    Frames(30);
    EXPECT_NEAR(angle(), 30, 0.01f) << "game time: paused under an ad";
    Time::SetTimeScale(1);
    Frames(15);
    EXPECT_NEAR(angle(), 45, 0.01f) << "and it goes on from there";
}

TEST_F(SmallEffectsTest, Shadow2DMakesItsSpriteCastFromBothFaces) {
    GameObject* object = GameObject::Create("model");
    object->SetActive(false);
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(Texture2D::Create(8, 8), Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8));
    object->AddComponent<Shadow2D>();
    EXPECT_EQ(sprite->shadowCasting(), ShadowCasting::Off);
    object->SetActive(true);
    EXPECT_EQ(sprite->shadowCasting(), ShadowCasting::TwoSided);

    GameObject* bare = GameObject::Create("bare");
    bare->AddComponent<Shadow2D>();
    EXPECT_TRUE(Log::Contains(fmt::format(Shadow2D::kNoSpriteLog, "bare"), LogLevel::Warning));
}

} // namespace
} // namespace pc::test
