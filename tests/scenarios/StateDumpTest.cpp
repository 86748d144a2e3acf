#include <gtest/gtest.h>

#include "app/StateDump.h"
#include "common/GameTest.h"
#include "engine/scene/Time.h"
#include "game/core/EventCenter.h"
#include "game/core/UIManager.h"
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

} // namespace
} // namespace pc::test
