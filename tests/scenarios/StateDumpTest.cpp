#include <gtest/gtest.h>

#include "app/StateDump.h"
#include "common/EngineTest.h"
#include "game/core/UIManager.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {
namespace {

using StateDumpTest = EngineTest;

TEST_F(StateDumpTest, ListsTheOpenPanels) {
    EXPECT_EQ(BuildStateDump()["openPanels"], nlohmann::json::array());
    RegisterPanelTemplates(engine.templates());
    UIManager::Instance().OpenLoadingPanel();
    EXPECT_EQ(BuildStateDump()["openPanels"], nlohmann::json::array({"LoadingPanel"}));
}

} // namespace
} // namespace pc::test
