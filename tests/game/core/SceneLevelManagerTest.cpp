#include "game/core/SceneLevelManager.h"

#include <fstream>

#include "PanelFixture.h"
#include "common/OnScreen.h"
#include "common/ProgramRun.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/LevelBase.h"
#include "game/core/LoadingPanel.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"

namespace pc::test {
namespace {

/// A normal panel that notes, when it closes, whether the progress had been saved by then.
class SaveWitness : public ProbePanel {
public:
    void OnExit() override {
        ProbePanel::OnExit();
        savedBeforeClose = PlayerPrefs::HasKey("LevelCount");
    }
    bool savedBeforeClose = false;
};

class SceneLevelManagerTest : public PanelTest {
protected:
    SceneLevelManagerTest() {
        ModelManager::RegisterAll();
        engine.templates().Register("UI/Panel/MoneyCountPanel",
                                    Template("MoneyCountPanel", [](GameObject& root) {
                                        root.AddComponent<RectTransform>()->Stretch();
                                        root.AddComponent<SaveWitness>();
                                    }));
        for (const char* name : {"First", "Second"}) {
            SceneManager::RegisterScene(
                name, [](Scene&) { GameObject::Create("LevelBase")->AddComponent<LevelBase>(); });
        }
        engine.scenes().LoadNow("First");
    }
    LoadingPanel* curtain() {
        return dynamic_cast<LoadingPanel*>(ui().LoadUIBase(PanelName::LoadingPanel));
    }
};

TEST_F(SceneLevelManagerTest, SavesThenClosesThePanelsThenSwitchesBehindTheCurtain) {
    ui().OpenUI(PanelName::MoneyCountPanel);
    auto* witness = dynamic_cast<SaveWitness*>(ui().LoadUIBase(PanelName::MoneyCountPanel));
    ASSERT_NE(witness, nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelCount"));

    SceneLevelManager::Loading("Second");
    SceneLevelManager::Loading("Second");
    EXPECT_EQ(SceneLevelManager::SceneName(), "Second");
    EXPECT_TRUE(curtain()->gameObject()->activeSelf());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First") << "nothing changes before the fade";

    Frames(60, 0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(witness->exits, 1);
    EXPECT_TRUE(witness->savedBeforeClose) << "the data are written before the panels close";

    Frames(60, 0.02);
    EXPECT_FALSE(curtain()->gameObject()->activeSelf()) << "the new scene's LevelBase lifts it";
}

TEST_F(SceneLevelManagerTest, WithNoFadeTheChangeGoesToTheNamedScene) {
    SceneLevelManager::Loading("Second");
    Frames(120, 0.02);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Second");

    curtain()->fadeInTimer = 0;
    curtain()->fadeOutTimer = 0;
    SceneLevelManager::Loading("First");
    Frames(3, 0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_FALSE(Log::Contains("", LogLevel::Error));
    EXPECT_FALSE(OnScreen(curtain()->gameObject())) << "the new scene's LevelBase lifts it";
}

struct Record : Asset {};

/// Holds a record for as long as its scene lasts, as a level's controller holds its level's.
class RecordHolder : public Component {
public:
    std::shared_ptr<Record> record;
};

TEST_F(SceneLevelManagerTest, ASceneChangeLetsGoOfTheContentOnlyTheOldSceneHeld) {
    TempDir content;
    std::ofstream(content / "Level.json") << R"({"type": "Record"})";
    engine.resources().SetContentFolder(content.path());
    engine.resources().RegisterRecord<Record>(
        "Record", [](RecordReader&) { return std::make_shared<Record>(); });
    auto* holder = GameObject::Create("Holder")->AddComponent<RecordHolder>();
    holder->record = ResourcesManager::Load<Record>("Level");
    std::weak_ptr<Record> record = holder->record;

    SceneLevelManager::Loading("Second");
    Frames(120, 0.02);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_TRUE(record.expired()) << "the cache no longer keeps the old scene's record";
}

} // namespace
} // namespace pc::test
