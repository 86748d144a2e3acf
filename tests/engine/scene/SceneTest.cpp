/*
 * Drives the engine frame by frame to check what wakes, survives and goes away when scenes load
 * and templates are instantiated. The fixture registers a builder for the "Level" scene that
 * reports back through the fixture's own counter and handle, so a test sees a load's effects
 * without searching for the objects. Tests step the engine between requesting that scene and
 * checking its new objects. Marker copies one of its fields when it wakes, which shows whether
 * Awake ran before or after the builder had finished with it.
 */
#include "common/DebugLogFile.h"
#include "common/EngineTest.h"

namespace pc::test {
namespace {

class Marker : public Component {
public:
    int* awakes = nullptr;
    int value = 0;
    // Starts at -1, a value no builder here assigns, so an Awake that has not run can be told from
    // one that saw the default 0.
    int valueSeenInAwake = -1;

protected:
    void Awake() override {
        valueSeenInAwake = value;
        // The pointer is still null if Awake runs inside AddComponent, so waking too early leaves
        // the counter at 0 instead of crashing.
        if (awakes != nullptr) {
            ++*awakes;
        }
    }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        // The builder runs again on each load of "Level", so levelAwakes adds up across loads
        // while levelMarker moves on to the newest Marker.
        SceneManager::RegisterScene("Level", [this](Scene&) {
            GameObject* root = GameObject::Create("LevelRoot");
            auto* marker = root->AddComponent<Marker>();
            marker->awakes = &levelAwakes;
            marker->value = 7; // set after AddComponent, as a builder does
            levelMarker = marker;
        });
    }

    int levelAwakes = 0;
    Ref<Marker> levelMarker;
};

TEST_F(SceneTest, AsyncLoadStopsAtNinetyPercentUntilActivationIsAllowed) {
    auto load = SceneManager::LoadSceneAsync("Level");
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress(), 0.0f);
    // Several frames pass to show that progress stays at 0.9 for as long as activation is held
    // back, not just for one frame.
    Frames(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(levelAwakes, 0) << "nothing in the new scene wakes before activation";
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Level");

    load->allowSceneActivation = true;
    engine.Step(1.0 / 60);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(levelAwakes, 1);
    EXPECT_EQ(levelMarker->valueSeenInAwake, 7) << "Awake sees the builder's settings";
}

TEST_F(SceneTest, PersistentObjectsSurviveALoadWhileTheScenesOwnAreDestroyed) {
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    GameObject* local = GameObject::Create("Local");
    GameObject* localChild = GameObject::Create("Child", local->transform());
    // Ref handles are taken before the load because the raw pointers cannot tell whether their
    // object still exists; a Ref tests false once it is gone.
    Ref<GameObject> keeperRef(keeper), localRef(local), childRef(localChild);

    SceneManager::LoadScene("Level");
    engine.Step(1.0 / 60);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(localRef);
    EXPECT_FALSE(childRef) << "handles go stale with their scene";
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(GameObject::Find("LevelRoot"), nullptr);

    // Loading again replaces the level's objects with fresh ones.
    Ref<Marker> first = levelMarker;
    SceneManager::LoadScene("Level");
    engine.Step(1.0 / 60);
    EXPECT_FALSE(first);
    EXPECT_TRUE(levelMarker);
    EXPECT_TRUE(keeperRef);
}

TEST_F(SceneTest, EachLoadLogsTheLiveObjectsSoObjectsLeftBehindShowAsAClimb) {
    DebugLogFile log;
    auto loadAndCount = [this, &log] {
        SceneManager::LoadScene("Level");
        engine.Step(1.0 / 60);
        // sscanf leaves count alone on lines that do not match, so the last matching line in the
        // list decides the result, and -1 means that no load was logged.
        long count = -1;
        for (const std::string& line : log.Lines()) {
            std::sscanf(line.c_str(), "Scene 'Level' loaded: %ld live objects", &count);
        }
        return count;
    };
    long first = loadAndCount();
    EXPECT_GT(first, 0);
    EXPECT_EQ(loadAndCount(), first) << "the old scene's objects are gone before the count";

    GameObject* leftBehind = GameObject::Create("LeftBehind");
    GameObject::DontDestroyOnLoad(leftBehind);
    // The repeated call must not log again: the check below expects exactly one line for this
    // object.
    GameObject::DontDestroyOnLoad(leftBehind);
    // Asks for a higher count and not for an exact rise, so the test does not depend on how many
    // live objects one GameObject adds.
    EXPECT_GT(loadAndCount(), first);
    EXPECT_EQ(std::ranges::count(log.Lines(), fmt::format(SceneSystem::kKeptLog, "LeftBehind")), 1)
        << "an object is logged as it moves into the persistent scene, once";
}

TEST_F(SceneTest, UnknownSceneFailsWithAMessage) {
    auto load = SceneManager::LoadSceneAsync("Nowhere");
    // The load is done as soon as it is returned, without an engine step, so code waiting on
    // isDone() does not hang on a bad name.
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_TRUE(Log::Contains("'Nowhere'", LogLevel::Error));
}

TEST_F(SceneTest, TemplateInstanceWakesOnceFullyBuilt) {
    int awakes = 0;
    Template button("Button", [&awakes](GameObject& root) {
        auto* marker = root.AddComponent<Marker>();
        marker->awakes = &awakes;
        // Set after AddComponent, so seeing 3 in Awake proves that waking waits until the
        // template's builder has run.
        marker->value = 3;
        GameObject::Create("Label", root.transform());
    });
    GameObject* parent = GameObject::Create("Panel");
    GameObject* instance = Instantiate(button, parent->transform());
    EXPECT_EQ(instance->name(), "Button");
    EXPECT_EQ(awakes, 1);
    EXPECT_EQ(instance->GetComponent<Marker>()->valueSeenInAwake, 3);
    EXPECT_NE(instance->transform()->Find("Label"), nullptr);
    EXPECT_EQ(GameObject::Find("Panel/Button/Label"),
              instance->transform()->Find("Label")->gameObject());

    // This overload takes a position and a rotation; glm::quat puts w first, so (1, 0, 0, 0) is no
    // rotation.
    GameObject* placed = Instantiate(button, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(placed->transform()->position(), glm::vec3(1, 2, 3));
}

} // namespace
} // namespace pc::test
