#include <gtest/gtest.h>

#include "app/StateDump.h"
#include "common/GameTest.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventCenter.h"
#include "game/core/UIManager.h"
#include "game/exhibit/DressupController.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/DressUpItem.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/GameSceneWoman.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {
namespace {

using StateDumpTest = GameTest;

TEST_F(StateDumpTest, ListsTheOpenPanels) {
    EXPECT_EQ(BuildStateDump()["openPanels"], nlohmann::json::array());
    RegisterPanelTemplates(engine.templates());
    UIManager::Instance().OpenLoadingPanel();
    EXPECT_EQ(BuildStateDump()["openPanels"], nlohmann::json::array({"LoadingPanel"}));
}

TEST_F(StateDumpTest, EveryTimeIsGameTimeWithRealTimeBeside) {
    Frames(60);
    Time::SetTimeScale(0); // an ad on screen: real time runs on, game time stands
    Frames(180);
    Time::SetTimeScale(1);
    Frames(30);
    EventCenter::Instance().Invoke(MyEventType::GameStart);
    nlohmann::json dump = BuildStateDump();
    EXPECT_NEAR(dump["time"].get<double>(), 1.5, 1e-6);
    EXPECT_NEAR(dump["realtime"].get<double>(), 4.5, 1e-6);
    ASSERT_FALSE(dump["events"].empty());
    const nlohmann::json& event = dump["events"].back();
    EXPECT_NEAR(event["time"].get<double>(), 1.5, 1e-6);
    EXPECT_NEAR(event["realtime"].get<double>(), 4.5, 1e-6);
}

// The shaved share is the ratio the grass stage ends on (every enabled counter combined), once
// the grass layer's counter counts; before, the tufting counter's share is no shaving.
TEST_F(StateDumpTest, TheRugShowsTheShavedShareOnceTheGrassCounterCounts) {
    auto* main = GameObject::Create("MainGameController")->AddComponent<MainGameController>();
    GameObject* strip = GameObject::Create("strip");
    strip->SetActive(false);
    auto* paintable = strip->AddComponent<PaintableTexture>();
    paintable->width = 4;
    paintable->height = 1;
    auto* counter = strip->AddComponent<ChangeCounter>();
    counter->paintable = paintable;
    strip->SetActive(true);
    auto reference = Texture2D::Create(4, 1);
    for (int x = 0; x < 4; ++x) {
        reference->SetPixel(x, 0, x < 3 ? Color::white() : Color(0, 0, 0, 0));
    }
    reference->Apply();
    counter->SetReferenceTexture(reference);
    counter->Rebuild();
    EXPECT_DOUBLE_EQ(BuildStateDump()["rug"]["shaved"].get<double>(), 0) << "not the grass's";
    main->_counter = counter;
    EXPECT_DOUBLE_EQ(BuildStateDump()["rug"]["shaved"].get<double>(), 0.75);
    counter->SetEnabled(false);
    EXPECT_DOUBLE_EQ(BuildStateDump()["rug"]["shaved"].get<double>(), 0);
}

TEST_F(StateDumpTest, DressUpNamesTheItemTheModelWearsInEachClass) {
    StartSdk();
    engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
    RegisterContentRecords(engine.resources());
    PlayerPrefs::SetString(DressupController::kStoreKey, "3|1|0|2");
    GameObject::Create("MainGameController")->AddComponent<MainGameController>();
    BuildDressup(GameObject::Create("exhibitStageBase")->transform());
    Frames(1);
    auto name = [](int slot, int index) { return DressUpItemsOf(slot).at(index)->itemName; };
    EXPECT_EQ(BuildStateDump()["dressUp"], (nlohmann::json{{"hair", name(0, 3)},
                                                           {"bottom", name(1, 1)},
                                                           {"top", name(2, 0)},
                                                           {"skin", name(3, 2)}}));
}

} // namespace
} // namespace pc::test
