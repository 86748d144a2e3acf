/*
 * Checks that VersionClear wipes PlayerPrefs when the stored version code differs from the
 * build's, and leaves the build's code stored either way. Each test fills the store first, then
 * loads a scene with the component and reads back what is left.
 */
#include "game/core/VersionClear.h"

#include <optional>

#include "common/GameTest.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"

namespace pc::test {
namespace {

class VersionClearTest : public GameTest {
protected:
    /// Starts a scene holding a VersionClear for the build's code, as the start scene does.
    void StartWithVersion(std::string buildCode) {
        // The code is captured by copy, because the builder is kept and runs later, when the scene
        // loads.
        SceneManager::RegisterScene("Start", [buildCode](Scene&) {
            GameObject::Create("VersionClear")->AddComponent<VersionClear>()->curVersionCode =
                buildCode;
        });
        SceneManager::LoadScene("Start");
        Frames(1);
    }
};

struct VersionCase {
    const char* name;
    std::optional<std::string> stored;
    std::string build;
    bool wiped;
};

class VersionClearCaseTest : public VersionClearTest,
                             public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionClearCaseTest, WipesTheStoreOnlyWhenTheCodeChanged) {
    const VersionCase& c = GetParam();
    if (c.stored) {
        PlayerPrefs::SetString("VersionCode", *c.stored);
    }
    PlayerPrefs::SetInt("LevelCount", 4);
    PlayerPrefs::SetString("5", "photo");
    StartWithVersion(c.build);
    EXPECT_EQ(PlayerPrefs::HasKey("LevelCount"), !c.wiped);
    EXPECT_EQ(PlayerPrefs::HasKey("5"), !c.wiped);
    EXPECT_EQ(PlayerPrefs::GetString("VersionCode"), c.build);
}

// A missing code counts as 1.0.1, so it wipes nothing for build 1.0.1 but does for 1.0.2. Going
// back to an older code wipes too.
INSTANTIATE_TEST_SUITE_P(
    Codes, VersionClearCaseTest,
    ::testing::Values(VersionCase{"same_first_code", "1.0.1", "1.0.1", false},
                      VersionCase{"same_later_code", "1.0.2", "1.0.2", false},
                      VersionCase{"new_code", "1.0.1", "1.0.2", true},
                      VersionCase{"older_code", "1.0.2", "1.0.1", true},
                      VersionCase{"absent_first_code", std::nullopt, "1.0.1", false},
                      VersionCase{"absent_later_code", std::nullopt, "1.0.2", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VersionClearTest, ModelsLoadedBeforeTheWipeDoNotWriteTheOldProgressBack) {
    // Stored before RegisterAll, so that the model holds the old 400 in memory when the wipe
    // comes.
    PlayerPrefs::SetInt("CoinCount", 400);
    ModelManager::RegisterAll();
    StartWithVersion("2.0.0");
    EXPECT_EQ(ModelManager::GetModel<GameDataModel>()->CoinCount, 0);
    ModelManager::SaveModelData();
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("CoinCount", -1), 0);
}

} // namespace
} // namespace pc::test
