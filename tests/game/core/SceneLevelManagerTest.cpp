/*
 * Runs whole scene changes and looks at what they leave behind. A call to Loading raises the
 * curtain; once it is fully in, the progress is saved, the open panels are closed and the named
 * scene is loaded, whose LevelBase then lowers the curtain. The fixture registers two scenes
 * holding just a LevelBase and starts in the first. The later tests follow a record owned by the
 * old scene, first its lifetime and then its memory.
 */
#include "game/core/SceneLevelManager.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "PanelFixture.h"
#include "common/OnScreen.h"
#include "common/ProgramRun.h"
#include "engine/base/Memory.h"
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
        // The key is absent before the change, so finding it here means that the save ran before
        // the panels were closed.
        savedBeforeClose = PlayerPrefs::HasKey("LevelCount");
    }
    bool savedBeforeClose = false;
};

class SceneLevelManagerTest : public PanelTest {
protected:
    SceneLevelManagerTest() {
        // The models must be registered, since the saved progress comes from them.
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
        // Loaded last, when the templates and both scenes it may need are registered.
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
    // A second request while the first is under way must not start another change; the single exit
    // counted below depends on that.
    SceneLevelManager::Loading("Second");
    EXPECT_EQ(SceneLevelManager::SceneName(), "Second");
    EXPECT_TRUE(curtain()->gameObject()->activeSelf());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First") << "nothing changes before the fade";

    // 60 frames of 0.02 s make 1.2 s, enough for the fade-in of 1 s and the switch. The next 60
    // cover the fade-out.
    Frames(60, 0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(witness->exits, 1);
    EXPECT_TRUE(witness->savedBeforeClose) << "the data are written before the panels close";

    Frames(60, 0.02);
    EXPECT_FALSE(curtain()->gameObject()->activeSelf()) << "the new scene's LevelBase lifts it";
}

TEST_F(SceneLevelManagerTest, WithNoFadeTheChangeGoesToTheNamedScene) {
    // An ordinary change comes first, so the one without a fade runs on a curtain that has been
    // used and leads back to a different scene.
    SceneLevelManager::Loading("Second");
    Frames(120, 0.02);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Second");

    curtain()->fadeInTimer = 0;
    curtain()->fadeOutTimer = 0;
    SceneLevelManager::Loading("First");
    // With both timers at 0 a few frames have to do for the whole change.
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
    // The holder belongs to the scene that is active now, so it is destroyed in the change and
    // gives up its record.
    auto* holder = GameObject::Create("Holder")->AddComponent<RecordHolder>();
    holder->record = ResourcesManager::Load<Record>("Level");
    // Watches the record without keeping it alive. After the holder is gone the cache is the only
    // owner left, so expiry shows that the cache let go too.
    std::weak_ptr<Record> record = holder->record;

    SceneLevelManager::Loading("Second");
    Frames(120, 0.02);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_TRUE(record.expired()) << "the cache no longer keeps the old scene's record";
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedHeap = true;
#elif defined(__has_feature)
// Clang reports the sanitizer through __has_feature, while GCC defines the macro tested above. The
// branches are separate because a compiler without __has_feature could not parse this expression.
constexpr bool kSanitizedHeap = __has_feature(address_sanitizer);
#else
constexpr bool kSanitizedHeap = false;
#endif

/// A record whose bytes lie in many heap blocks, as a level's decoded masks do.
struct BulkyRecord : Record {
    std::vector<std::unique_ptr<char[]>> blocks;
};

TEST_F(SceneLevelManagerTest, ASceneChangeHandsTheMemoryItFreedBackToTheSystem) {
    if (kSanitizedHeap) {
        GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
    }
    // Below glibc's default mmap threshold of 128 kB, so the blocks come from the heap. Larger
    // ones could get mappings of their own, which go back to the system as soon as they are freed.
    constexpr size_t kBlock = 64 * 1024;
    constexpr int kBlocks = 512;
    // A block the test keeps after each of the record's, so the record's blocks are freed in
    // the middle of the heap, not at its top, which the allocator gives back by itself.
    std::vector<std::unique_ptr<char[]>> kept;
    TempDir content;
    std::ofstream(content / "Bulky.json") << R"({"type": "Bulky"})";
    engine.resources().SetContentFolder(content.path());
    engine.resources().RegisterRecord<BulkyRecord>("Bulky", [&kept](RecordReader&) {
        auto record = std::make_shared<BulkyRecord>();
        for (int i = 0; i < kBlocks; ++i) {
            record->blocks.push_back(std::make_unique<char[]>(kBlock));
            // Writing to every byte makes the pages resident, so that they count in the
            // measurement.
            std::memset(record->blocks.back().get(), 1, kBlock);
            kept.push_back(std::make_unique<char[]>(kBlock));
        }
        return record;
    });
    auto* holder = GameObject::Create("Holder")->AddComponent<RecordHolder>();
    holder->record = ResourcesManager::Load<BulkyRecord>("Bulky");
    ASSERT_TRUE(holder->record);
    // Measured while the record and the kept blocks are both alive. The kept ones stay until the
    // test ends, so the difference comes from the record.
    int64_t holding = ResidentKb();

    SceneLevelManager::Loading("Second");
    Frames(120, 0.02);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Second");
    // 64 kB times 512 is 32768 kB. The check asks for a drop of more than half, 16384 kB, which
    // leaves room for what the new scene allocates and for pages that stay partly used.
    int64_t freedKb = static_cast<int64_t>(kBlock * kBlocks / 1024);
    EXPECT_LT(ResidentKb(), holding - freedKb / 2)
        << "the record's " << freedKb << " kB are no longer resident";
}

} // namespace
} // namespace pc::test
