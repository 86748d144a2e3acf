#include "common/GameTest.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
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

TEST_F(StageCutTest, BecomingActiveCoversTheScreen) {
    wipe->gameObject()->SetActive(false);
    wipe->material->SetFloat(StageCut::kNearClip, 1);
    wipe->gameObject()->SetActive(true);
    EXPECT_EQ(NearClip(), 0);
}

} // namespace
} // namespace pc::test
