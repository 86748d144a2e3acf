/*
 * Adds a second GameManager after the first has registered the models, and checks that the copy
 * goes away without replacing a model or resetting a value that has not been saved.
 */
#include "game/core/GameManager.h"
#include "common/GameTest.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"

namespace pc::test {
namespace {

using GameManagerTest = GameTest;

TEST_F(GameManagerTest, ALaterCopyLeavesTheModelsAndUnsavedProgressAlone) {
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    Frames(1);
    // This pointer is compared with a fresh lookup later, so a model registered anew would show
    // up.
    auto* data = ModelManager::GetModel<GameDataModel>();
    ASSERT_NE(data, nullptr) << "the first GameManager registers the models";
    data->CoinCount = 500; // earned, not yet saved

    Ref<GameObject> copy(GameObject::Create("GameManager"));
    copy->AddComponent<GameManager>();
    Frames(2);
    EXPECT_FALSE(copy) << "the copy destroys itself";
    EXPECT_EQ(ModelManager::GetModel<GameDataModel>(), data);
    EXPECT_EQ(data->CoinCount, 500);
    EXPECT_FALSE(Log::Contains(fmt::format(ModelManager::kDuplicateModelLog, "GameDataModel"),
                               LogLevel::Error));
}

} // namespace
} // namespace pc::test
