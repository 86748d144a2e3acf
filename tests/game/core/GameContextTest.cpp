/*
 * Starts the game's context twice in one process and checks that nothing of the first run shows in
 * the second. The first run, in its own block, dirties as much global state as it can: live
 * instances, events, models, scene switch values, ads, panels and a failed resource load. When the
 * block ends, its context and engine are destroyed, and the second run then has to read defaults
 * throughout.
 */
#include "game/core/GameContext.h"

#include <fstream>

#include <gtest/gtest.h>

#include "common/ProgramRun.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventCenter.h"
#include "game/core/LevelBase.h"
#include "game/core/ModelManager.h"
#include "game/core/MonoSingleton.h"
#include "game/core/ResourcesManager.h"
#include "game/core/SceneLevelManager.h"
#include "game/core/SceneSwitchInfo.h"
#include "game/core/UIManager.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/PanelTemplates.h"
#include "game/services/AdMediation.h"

namespace pc::test {
namespace {

class ContextKeeper : public MonoSingleton<ContextKeeper> {};

/// A model that notes when the registry lets it go.
class NotedModel : public ModelBase {
public:
    static constexpr const char* kTypeName = "NotedModel";
    // Keeps a reference to the caller's flag, so the flag has to outlive the run that owns the
    // model. The test declares it before the block for this reason.
    explicit NotedModel(bool& unloaded) : unloaded_(unloaded) {}
    void UnLoad() override { unloaded_ = true; }

private:
    bool& unloaded_;
};

struct CachedRug : Asset {};

/// The first run's live instances: the main controller, a persistent service and a scene.
void MakeFirstObjects() {
    GameObject::Create("MainGameController")->AddComponent<MainGameController>();
    GameObject::Create("ContextKeeper")->AddComponent<ContextKeeper>();
    GameObject::Create("LevelBase")->AddComponent<LevelBase>();
}

TEST(GameContextTest, ASecondRunFindsNothingOfTheFirst) {
    Log::SetEcho(false);
    // Closes any store left open earlier in the process, so the first run starts from a known
    // state.
    PlayerPrefs::Close();
    bool unloaded = false;
    {
        Engine engine;
        // Declared after the engine and therefore destroyed before it, so the engine is still
        // there while the context is torn down.
        GameContext game;
        RegisterPanelTemplates(engine.templates());
        MakeFirstObjects();
        ASSERT_NE(MainGameController::Instance(), nullptr);
        ASSERT_NE(ContextKeeper::Instance(), nullptr);
        EventCenter::Instance().Invoke(MyEventType::GameStart);
        ModelManager::Register(std::make_unique<NotedModel>(unloaded));
        SceneSwitchInfo::Instance().openDressUp = true;
        SceneSwitchInfo::Instance().nextLevelCaseID = 7;
        // Has to be stored before AD() is called, so that the ad state differs from its default
        // and a leftover would show.
        PlayerPrefs::SetInt("IsShowAD", 0);
        AdMediation::AD();
        ASSERT_FALSE(AdMediation::isShowAD());
        SceneLevelManager::Loading("Next");
        ASSERT_EQ(UIManager::Instance().OpenPanelNames(), std::vector<std::string>{"LoadingPanel"});
        // The miss is deliberate: the second run asks for the same path, and a remembered failure
        // would make that load fail too.
        EXPECT_FALSE(ResourcesManager::Load<CachedRug>("CachedRug/a")) << "this run has no content";
    }
    EXPECT_TRUE(unloaded) << "the run's end unloads its models";
    // Closed again so that the stored IsShowAD of 0 does not reach the second run.
    PlayerPrefs::Close();

    Engine engine;
    GameContext game;
    TempDir content;
    std::filesystem::create_directories(content.path() / "CachedRug");
    // The asset exists now under the path that failed before.
    std::ofstream(content / "CachedRug/a.json") << R"({"type": "CachedRug"})";
    engine.resources().SetContentFolder(content.path());
    engine.resources().RegisterRecord<CachedRug>(
        "CachedRug", [](RecordReader&) { return std::make_shared<CachedRug>(); });
    EXPECT_EQ(MainGameController::Instance(), nullptr);
    EXPECT_EQ(ContextKeeper::Instance(), nullptr);
    EventCenter& bus = EventCenter::Instance();
    EXPECT_FALSE(bus.HasEntry(MyEventType::OnPaintStageEnd)) << "the old controller's listener";
    EXPECT_TRUE(bus.raised().empty());
    EXPECT_EQ(ModelManager::GetModel<NotedModel>(), nullptr);
    EXPECT_TRUE(UIManager::Instance().OpenPanelNames().empty());
    EXPECT_EQ(UIManager::Instance().GetPopStackCount(), 0);
    EXPECT_FALSE(SceneSwitchInfo::Instance().openDressUp);
    EXPECT_EQ(SceneSwitchInfo::Instance().nextLevelCaseID, 0);
    EXPECT_TRUE(AdMediation::isShowAD());
    EXPECT_EQ(SceneLevelManager::SceneName(), "");
    EXPECT_TRUE(ResourcesManager::Load<CachedRug>("CachedRug/a"))
        << "the first run's miss is forgotten";
}

// Creates neither an engine nor a context, so Instance() has to cope with there being no current
// run and return null.
TEST(GameContextTest, ALiveInstanceReadsEmptyWithoutARun) {
    EXPECT_EQ(GameContext::TryCurrent(), nullptr);
    EXPECT_EQ(MainGameController::Instance(), nullptr);
    EXPECT_EQ(ContextKeeper::Instance(), nullptr);
}

} // namespace
} // namespace pc::test
