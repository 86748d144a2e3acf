/*
 * Builds engine and game objects by hand and checks the fields BuildStateDump derives from them:
 * open panels, times, the rug's shaved share, worn items, coins and the feel stage. Each test sets
 * up only the objects its field reads. Since components do their starting work when frames run,
 * stored values and links are set first, then a frame is played, then the dump is compared.
 */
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
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/core/UIManager.h"
#include "game/exhibit/DressupController.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/DressUpItem.h"
#include "game/finishing/FeelStageController.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/GameSceneWoman.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {
namespace {

using StateDumpTest = GameTest;

// With nothing open the field is an empty array, not null, so the first check holds even before
// templates are registered.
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
    // Raised after the last frame, so the event carries the same times as the dump: 60 + 30 frames
    // give 1.5 s of game time, and the 180 frames at scale 0 add 3 s to real time alone, making
    // 4.5.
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
    // The strip is inactive while it is put together, so the counter comes on with its paintable
    // already set.
    strip->SetActive(false);
    auto* paintable = strip->AddComponent<PaintableTexture>();
    paintable->width = 4;
    paintable->height = 1;
    auto* counter = strip->AddComponent<ChangeCounter>();
    counter->paintable = paintable;
    strip->SetActive(true);
    auto reference = Texture2D::Create(4, 1);
    // Three of the four reference pixels are white and the last is fully transparent, which makes
    // the expected share 3 / 4 = 0.75.
    for (int x = 0; x < 4; ++x) {
        reference->SetPixel(x, 0, x < 3 ? Color::white() : Color(0, 0, 0, 0));
    }
    reference->Apply();
    counter->SetReferenceTexture(reference);
    counter->Rebuild();
    // The counter is enabled and has a share by now, but the main controller's _counter does not
    // point to it yet, so the dump still gives 0.
    EXPECT_DOUBLE_EQ(BuildStateDump()["rug"]["shaved"].get<double>(), 0) << "not the grass's";
    main->_counter = counter;
    EXPECT_DOUBLE_EQ(BuildStateDump()["rug"]["shaved"].get<double>(), 0.75);
    // Disabling the counter brings the share back to 0 although the controller still points to it.
    counter->SetEnabled(false);
    EXPECT_DOUBLE_EQ(BuildStateDump()["rug"]["shaved"].get<double>(), 0);
}

TEST_F(StateDumpTest, DressUpNamesTheItemTheModelWearsInEachClass) {
    StartSdk();
    engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
    RegisterContentRecords(engine.resources());
    // One index per class in the order hair, bottom, top, skin. It has to be stored before the
    // controller is built and started, so that the model comes up wearing these items: the 1 in
    // second place is item 1 of slot 1, the bottom.
    PlayerPrefs::SetString(DressupController::kStoreKey, "3|1|0|2");
    GameObject::Create("MainGameController")->AddComponent<MainGameController>();
    BuildDressup(GameObject::Create("exhibitStageBase")->transform());
    Frames(1);
    // Looks the names up in the loaded records, so the test holds when the content's item names
    // change.
    auto name = [](int slot, int index) { return DressUpItemsOf(slot).at(index)->itemName; };
    EXPECT_EQ(BuildStateDump()["dressUp"], (nlohmann::json{{"hair", name(0, 3)},
                                                           {"bottom", name(1, 1)},
                                                           {"top", name(2, 0)},
                                                           {"skin", name(3, 2)}}));
}

// The coins: the number the counter shows (null while it is closed) and the stored total; the
// feel stage: whether it is on and where its effect point is.
TEST_F(StateDumpTest, TheCoinsShownAndStoredAndTheFeelStagesPoint) {
    ModelManager::Register(std::make_unique<GameDataModel>());
    // Set before the counter opens, as this is the number it will show.
    ModelManager::GetModel<GameDataModel>()->CoinCount = 40;
    RegisterPanelTemplates(engine.templates());
    GameObject::Create("MainGameController")->AddComponent<MainGameController>();
    auto* feel = GameObject::Create("feel")->AddComponent<FeelStageController>();
    GameObject* point = GameObject::Create("feelPEPoint");
    point->transform()->SetPosition({1, 2, 3});
    feel->feelPEPoint = point->transform();
    Frames(1); // the controller's start opens the counter
    // Changed directly in the model after the counter has opened, so the two numbers part: the
    // counter keeps 40 while the stored total is 120. Equal values could not show which of them
    // each field reads.
    ModelManager::GetModel<GameDataModel>()->CoinCount = 120;
    EXPECT_EQ(BuildStateDump()["coins"], (nlohmann::json{{"shown", 40}, {"stored", 120}}));
    UIManager::Instance().CloseNormalUI(PanelName::MoneyCountPanel);
    EXPECT_EQ(BuildStateDump()["coins"], (nlohmann::json{{"shown", nullptr}, {"stored", 120}}));

    // This event is what puts the feel stage on; nothing has been pressed, so isPressing stays
    // false, and the point reports the position given to its transform above.
    EventCenter::Instance().Invoke(MyEventType::CloseRewardPanel);
    nlohmann::json expected = {{"isOnFeelStage", true},
                               {"isPressing", false},
                               {"point", {{"position", {1.0, 2.0, 3.0}}, {"shown", true}}}};
    EXPECT_EQ(BuildStateDump()["feel"], expected);
}

} // namespace
} // namespace pc::test
