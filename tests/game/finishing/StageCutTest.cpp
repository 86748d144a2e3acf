#include "common/GameTest.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/WipeImage.h"
#include "game/finishing/StageCut.h"

namespace pc::test {
namespace {

class StageCutTest : public GameTest {
protected:
    void SetUp() override {
        GameObject* object = GameObject::Create("stageCut");
        wipe = object->AddComponent<StageCut>();
        wipe->material = Material::Create("Transparent");
        wipe->material->SetFloat(StageCut::kNearClip, 0.7f);
        Frames(1);
    }

    float NearClip() const { return wipe->material->GetFloat(StageCut::kNearClip); }

    StageCut* wipe = nullptr;
};

// The wipe covers the screen, runs its action at the cut point 1.1 s on, then opens over
// panelCutTimer seconds of fixed steps (whatever timer it was given) and puts itself away.
TEST_F(StageCutTest, TheWipeRunsItsActionAtTheCutPointThenOpensOverItsOwnLength) {
    int ran = 0;
    wipe->material->SetFloat(StageCut::kNearClip, 0.7f);
    wipe->StateCut(5.0f, [&ran] { ++ran; });
    EXPECT_EQ(NearClip(), 0);
    Frames(65); // 1.083 s
    EXPECT_EQ(ran, 0);
    Frames(3);
    EXPECT_EQ(ran, 1);
    Frames(12); // 0.2 s of the opening
    EXPECT_GT(NearClip(), 0.2f);
    EXPECT_LT(NearClip(), 0.6f);
    EXPECT_TRUE(wipe->gameObject()->activeSelf());
    Frames(20);
    EXPECT_EQ(NearClip(), 1);
    EXPECT_FALSE(wipe->gameObject()->activeSelf());
    EXPECT_EQ(ran, 1);
}

// The wipe's animation plays the same wipe with a closing first; StateCut's own firing of that
// animation does not start a second wipe.
TEST_F(StageCutTest, TheAnimatedWipeClosesHoldsToTheCutPointAndOpens) {
    GameObject* object = GameObject::Create("animatedCut");
    auto* image = object->AddComponent<WipeImage>();
    image->material = Material::Create("StageWipe");
    auto* animator = object->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState({"Idle", 1.0f, true});
    controller->AddState({"StageCut", 1.6f, false, "Idle"});
    controller->AddTrigger("StageCut");
    controller->AddTransition({"", "StageCut", {AnimatorCondition::Trigger("StageCut")}});
    animator->SetController(controller);
    auto* cut = object->AddComponent<StageCut>();
    cut->_animator = animator;
    cut->material = image->material;
    Frames(1);
    auto nearClip = [&] { return image->material->GetFloat(StageCut::kNearClip); };
    EXPECT_FALSE(image->enabled());

    animator->SetTrigger("StageCut");
    Frames(12); // 0.2 s: closing
    EXPECT_TRUE(image->enabled());
    EXPECT_GT(nearClip(), 0.1f);
    EXPECT_LT(nearClip(), 0.9f);
    Frames(30); // 0.7 s: held shut
    EXPECT_EQ(nearClip(), 0);
    Frames(36); // 1.3 s: opening
    EXPECT_GT(nearClip(), 0.2f);
    EXPECT_LT(nearClip(), 0.7f);
    Frames(24); // 1.7 s: open and put away, the object left as it was
    EXPECT_EQ(nearClip(), 1);
    EXPECT_FALSE(image->enabled());
    EXPECT_TRUE(object->activeSelf());

    // StateCut fires the animation too: one wipe, one action, no closing.
    int ran = 0;
    cut->StateCut(0, [&ran] { ++ran; });
    Frames(3);
    EXPECT_EQ(nearClip(), 0);
    Frames(100);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(nearClip(), 1);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(StageCutTest, BecomingActiveCoversTheScreen) {
    wipe->gameObject()->SetActive(false);
    wipe->material->SetFloat(StageCut::kNearClip, 1);
    wipe->gameObject()->SetActive(true);
    EXPECT_EQ(NearClip(), 0);
}

} // namespace
} // namespace pc::test
