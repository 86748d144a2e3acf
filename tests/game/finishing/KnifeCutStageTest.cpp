#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "common/OnScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/UIManager.h"
#include "game/finishing/KnifeCutController.h"
#include "game/finishing/KnifeCutPanel.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PanelTemplates.h"
#include "game/services/AdMediation.h"
#include "sdk/AdNetwork.h"

namespace pc::test {
namespace {

constexpr glm::vec2 kFinger{540, 900};

/// The game scene over the generated content at a first start, played up to the knife cut; ads
/// are off so that the finished cut goes straight to its end animation.
class KnifeCutStageTest : public GameSceneFixture {
protected:
    void SetUp() override {
        StartSdk(WithAds(AdFillMode::Fill));
        PlayerPrefs::SetInt("IsShowAD", 0);
        ASSERT_NO_FATAL_FAILURE(LoadGameScene());
        RunUntil(Stage::Paint, 1.5);
    }

    /// Ends the tufting and runs the turn-over until the knife has started.
    void StartKnife() {
        EventCenter::Instance().Invoke(MyEventType::OnPaintStageEnd);
        RunUntil(Stage::KnifeCut, 5.5);
        knife = KnifeCutController::Instance();
        ASSERT_NE(knife, nullptr);
        ASSERT_TRUE(knife->hasRoute());
    }

    /// Holds the finger down for `frames` frames of `dt`, then lifts it.
    void Hold(int frames, double dt = 1.0 / 60.0) {
        Input::InjectFingerDown(0, kFinger);
        Frames(frames, dt);
        Lift();
    }

    int Raised(MyEventType type) const {
        int count = 0;
        for (const EventCenter::RaisedEvent& event : EventCenter::Instance().raised()) {
            count += event.type == type ? 1 : 0;
        }
        return count;
    }

    KnifeCutPanel* Panel() const {
        GameObject* object = GameObject::Find("KnifeCutPanel");
        return object != nullptr ? object->GetComponent<KnifeCutPanel>() : nullptr;
    }

    KnifeCutController* knife = nullptr;
};

TEST_F(KnifeCutStageTest, HoldsAddUpAndTheKnifeResumesWhereItStopped) {
    StartKnife();
    const glm::vec3 start = knife->knife->position();
    Hold(120); // 2 s
    // The knife moves evenly: 2 s of the 3 s trip is two thirds of the way round.
    const std::vector<glm::vec3>& path = knife->knifePath;
    const glm::vec3 at = knife->knife->position();
    size_t nearest = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        nearest = glm::length(path[i] - at) < glm::length(path[nearest] - at) ? i : nearest;
    }
    EXPECT_NEAR(static_cast<double>(nearest) / path.size(), 2.0 / 3, 0.03);
    EXPECT_NEAR(knife->timer, 2.0f, 0.02f);
    EXPECT_FALSE(knife->isEnd());
    EXPECT_FALSE(knife->route().IsPlaying()) << "released: the knife stops";
    const glm::vec3 stopped = knife->knife->position();
    EXPECT_GT(glm::length(stopped - start), 1.0f) << "the knife ran along the route";
    Frames(30);
    EXPECT_EQ(knife->knife->position(), stopped) << "and stays while the finger is up";
    EXPECT_NEAR(knife->timer, 2.0f, 0.02f) << "releasing keeps the holding time";

    Input::InjectFingerDown(0, kFinger);
    Frames(1);
    EXPECT_LT(glm::length(knife->knife->position() - stopped), 0.5f) << "no jump back to the start";
    Frames(58);
    EXPECT_FALSE(knife->isEnd()) << "2.98 s held";
    Frames(3);
    EXPECT_TRUE(knife->isEnd()) << "past 3 s the cut is complete during the second hold";
    Lift();
}

// The cutting sound starts with the knife and stops when the finger lifts; a second start reuses
// the route and keeps the holding time.
TEST_F(KnifeCutStageTest, LiftingStopsTheCutSoundAndASecondStartKeepsTheRouteAndTime) {
    GameObject* player = GameObject::Create("AudioManager");
    auto* audio = player->AddComponent<AudioManager>();
    audio->sFXPlayer = player->AddComponent<AudioSource>();
    StartKnife();
    ASSERT_NE(knife->sfx_knifeCut.clip, nullptr) << "the content has the cutting sound";
    Input::InjectFingerDown(0, kFinger);
    Frames(30);
    EXPECT_TRUE(audio->SFXIsPlaying()) << "the knife cuts with its sound";
    Lift();
    EXPECT_FALSE(audio->SFXIsPlaying());
    const float held = knife->timer;
    const std::vector<glm::vec3> route = knife->knifePath;
    knife->KnifeCutStart();
    EXPECT_EQ(knife->timer, held);
    EXPECT_EQ(knife->knifePath, route);
}

TEST_F(KnifeCutStageTest, ExactlyTheCutTimeDoesNotFinishTheFrameAfterDoes) {
    StartKnife();
    knife->timer = 2.75f;
    Input::InjectFingerDown(0, kFinger);
    Frames(1, 0.25);
    EXPECT_EQ(knife->timer, knife->cutTimer);
    EXPECT_FALSE(knife->isEnd());
    KnifeCutPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->txt_progressFill->text(), "100%") << "full at the cut time";
    EXPECT_FLOAT_EQ(panel->img_progressFill->fillAmount(), 1);
    EXPECT_TRUE(OnScreen(panel->txt_progressFill));
    EXPECT_TRUE(OnScreen(panel->img_progressFill));
    Frames(1, 0.25);
    EXPECT_TRUE(knife->isEnd());
    Lift();
}

// Without an interstitial the end follows at once: the rug lifts for 0.5 s, the frame slides
// away for 1 s, the rug is set down for 0.5 s, then OnKnifeCutEnd, once; the main controller
// then closes the panel and moves on to the grass.
TEST_F(KnifeCutStageTest, TheFinishedCutLiftsTheRugSlidesTheFrameAwayAndEndsTwoSecondsLater) {
    StartKnife();
    Transform* rug = knife->grassPlane.Get();
    Transform* frame = knife->huakuang.Get();
    const glm::vec3 rugAt = rug->position();
    const glm::vec3 frameAt = frame->position();
    Hold(190);
    ASSERT_TRUE(knife->isEnd());
    EXPECT_FALSE(knife->knife->gameObject()->activeSelf()) << "the knife is put away";
    Frames(28);
    EXPECT_GT(rug->position().y, rugAt.y + 0.8f) << "lifted";
    Frames(60);
    EXPECT_LT(frame->position().z, frameAt.z - 45) << "the frame has slid away";
    ASSERT_TRUE(knife->waste);
    EXPECT_TRUE(knife->waste->gameObject()->activeInHierarchy());
    EXPECT_LT(knife->waste->transform()->position().z, rugAt.z - 45) << "and the waste with it";
    // The cloth keeps only what the outline encloses: its corner is cut away, its middle kept.
    std::shared_ptr<Texture2D> kept = knife->cloth->sharedMaterial()->mainTexture();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetPixel(0, 0).a, 0);
    EXPECT_EQ(kept->GetPixel(kept->width() / 2, kept->height() / 2).a, 1);
    EXPECT_EQ(Raised(MyEventType::OnKnifeCutEnd), 0);
    Frames(40);
    EXPECT_EQ(Raised(MyEventType::OnKnifeCutEnd), 1);
    EXPECT_NEAR(rug->position().y, rugAt.y, 1e-4f) << "set down";
    Frames(120);
    EXPECT_EQ(Raised(MyEventType::OnKnifeCutEnd), 1);
    EXPECT_EQ(main->curStage(), Stage::GrassCut);
}

// With an interstitial due, the end waits for it: the game stands still while it shows, and the
// 2 s end animation starts once it has closed.
TEST_F(KnifeCutStageTest, AnInterstitialOnScreenHoldsTheEndUntilItCloses) {
    PlayerPrefs::SetInt("IsShowAD", 1);
    AdMediation* ads = AdMediation::AD();
    ads->InitAdSdk({});
    RunSeconds(AdNetwork::kInitializeSeconds + AdNetwork::kLoadSeconds);
    StartKnife();
    ads->_CountDown = 100;
    Hold(190);
    ASSERT_TRUE(knife->isEnd());
    ASSERT_EQ(engine.time().timeScale, 0) << "the interstitial is on screen";
    Frames(120);
    EXPECT_EQ(engine.time().timeScale, 0) << "still on screen 2 s later";
    EXPECT_EQ(Raised(MyEventType::OnKnifeCutEnd), 0);
    int closing = 0;
    while (engine.time().timeScale == 0 && closing++ < 600) {
        Frames(1);
    }
    ASSERT_EQ(engine.time().timeScale, 1) << "the interstitial closed";
    int frames = 0;
    while (Raised(MyEventType::OnKnifeCutEnd) == 0 && frames++ < 600) {
        Frames(1);
    }
    EXPECT_NEAR(frames, 120, 3) << "the 2 s end animation ran after the ad";
}

TEST_F(KnifeCutStageTest, TheHintFadesOnTheFirstTouchAndOnlyThen) {
    StartKnife();
    Frames(30);
    KnifeCutPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(OnScreen(panel->group_tipRoot));
    EXPECT_FLOAT_EQ(panel->group_tipRoot->alpha(), 1);
    EXPECT_EQ(panel->txt_progressFill->text(), "0%");
    Input::InjectFingerDown(0, kFinger);
    Frames(30);
    EXPECT_FALSE(OnScreen(panel->group_tipRoot)) << "faded on the first touch";
    EXPECT_TRUE(OnScreen(panel->group_progress));
    EXPECT_EQ(panel->txt_progressFill->text(), KnifeCutPanel::FormatPercent(knife->timer / 3));
    Lift();
}

/// How many outline pixels have no outline pixel at their mirror place (column w - x or
/// w - 1 - x, whichever matches better): a shape whose mirror lies on itself scores 0.
int Asymmetry(const Texture2D& picture) {
    auto opaque = [&picture](int x, int y) {
        return x >= 0 && x < picture.width() && picture.GetPixel(x, y).a > 0.1f;
    };
    int misses[2] = {0, 0};
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (opaque(x, y)) {
                misses[0] += opaque(picture.width() - x, y) ? 0 : 1;
                misses[1] += opaque(picture.width() - 1 - x, y) ? 0 : 1;
            }
        }
    }
    return std::min(misses[0], misses[1]);
}

// The turned rug shows its outline mirrored; every route point, read back through the grass
// layer's own texture mapping (u along its local +x, v along +y), lands on an outline pixel.
TEST_F(KnifeCutStageTest, TheRouteFollowsTheOutlineAsTheTurnedRugShowsIt) {
    // Level 7's outline is far from its own mirror.
    auto level = ResourcesManager::Load<LevelCase>(LevelCase::PathOf(7));
    ASSERT_TRUE(level && level->pixelTex);
    std::shared_ptr<Texture2D> outline = level->pixelTex;
    ASSERT_GT(Asymmetry(*outline), 100);
    main->CurCase()->pixelTex = outline;
    StartKnife();
    ASSERT_FALSE(knife->knifePath.empty());
    const glm::mat4 toLayer = main->mr_grass->transform()->worldToLocalMatrix();
    for (const glm::vec3& point : knife->knifePath) {
        glm::vec3 local(toLayer * glm::vec4(point, 1));
        const float u = local.x + 0.5f;
        const float v = local.y + 0.5f;
        const int col = static_cast<int>(std::floor(u * outline->width() + 1e-3f));
        const int row = static_cast<int>(std::floor(v * outline->height() + 1e-3f));
        ASSERT_GT(outline->GetPixel(col, row).a, 0.1f)
            << "off the outline at " << col << "," << row;
    }
}

// A level without an outline logs the error and still has a route: the rug's border square,
// so the cut can be finished.
TEST_F(KnifeCutStageTest, WithoutAnOutlineTheKnifeRunsRoundTheBorderAndTheCutStillEnds) {
    for (auto outline : {std::shared_ptr<Texture2D>(), Texture2D::Create(8, 8)}) {
        SCOPED_TRACE(outline ? "empty picture" : "no picture");
        knife = KnifeCutController::Instance();
        ASSERT_NE(knife, nullptr);
        knife->texture2D = outline;
        Log::ClearCapture();
        knife->PrintPixelPath();
        EXPECT_TRUE(Log::Contains(KnifeCutController::kNoOutlineLog, LogLevel::Error));
        ASSERT_EQ(knife->knifePath.size(), 5u);
        EXPECT_NEAR(std::abs(knife->knifePath[0].x - main->paintPlaneRoot->position().x), 5, 1e-4f);
    }
    main->CurCase()->pixelTex = nullptr;
    StartKnife();
    Hold(190);
    Frames(125);
    EXPECT_EQ(Raised(MyEventType::OnKnifeCutEnd), 1);
}

} // namespace
} // namespace pc::test
