#include "game/tufting/TurfingGun.h"
#include "common/GameTest.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/scenes/CursorParts.h"

namespace pc::test {
namespace {

using TurfingGunTest = GameTest;

TEST_F(TurfingGunTest, TuftingHapticIsALightImpact) {
    StartSdk();
    GameObject::Create("gun")->AddComponent<TurfingGun>()->TurfingHaptic();
    ASSERT_EQ(sdk->haptics().plays().size(), 1u);
    EXPECT_EQ(sdk->haptics().plays()[0].kind, HapticKind::LightImpact);
}

/// The cursor with its gun, built from the generated content.
class TurfingGunAnimationTest : public GameTest {
protected:
    void SetUp() override {
        StartSdk();
        engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        parts = BuildCursor(nullptr);
    }

    CursorObjects parts;
};

// The gun as the tufting stage has it: at rest it keeps still and quiet; while it tufts it bobs
// along its length, its needle stabs out of its head and back, and every stab ticks the finger
// with a light haptic, four a second; it settles back where it was when the tufting stops.
TEST_F(TurfingGunAnimationTest, TuftingBobsTheGunStabsItsNeedleAndTicksTheHaptic) {
    Transform* gun = parts.gun.Get();
    Transform* needle = gun->Find("needle");
    ASSERT_NE(needle, nullptr);
    auto* needleSprite = needle->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(needleSprite && needleSprite->sprite()) << "the needle is drawn on its own";
    EXPECT_TRUE(needle->gameObject()->activeInHierarchy());
    const glm::vec3 gunRest = gun->position();
    const glm::vec3 needleRest = needle->localPosition();
    Frames(30);
    EXPECT_EQ(gun->position(), gunRest);
    EXPECT_TRUE(sdk->haptics().plays().empty());

    parts.gunAnim->SetBool("Painting", true);
    float bob = 0;
    float stab = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        bob = std::max(bob, glm::distance(gun->position(), gunRest));
        stab = std::max(stab, glm::distance(needle->localPosition(), needleRest));
    }
    EXPECT_GT(bob, 0.1f);
    EXPECT_GT(stab, 0.1f);
    const auto& plays = sdk->haptics().plays();
    EXPECT_NEAR(static_cast<double>(plays.size()), 4, 1);
    for (const auto& play : plays) {
        EXPECT_EQ(play.kind, HapticKind::LightImpact);
    }

    parts.gunAnim->SetBool("Painting", false);
    Frames(1);
    size_t ticks = plays.size();
    Frames(30);
    EXPECT_EQ(gun->position(), gunRest);
    EXPECT_EQ(needle->localPosition(), needleRest);
    EXPECT_EQ(plays.size(), ticks);
}

} // namespace
} // namespace pc::test
