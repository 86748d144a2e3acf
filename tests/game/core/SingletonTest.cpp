#include "common/EngineTest.h"
#include "common/ProgramRun.h"
#include "game/core/MonoSingleton.h"
#include "game/core/StaticSettingsAsset.h"

#include <fstream>

namespace pc::test {
namespace {

class Keeper : public MonoSingleton<Keeper> {};

using MonoSingletonTest = EngineTest;

TEST_F(MonoSingletonTest, TheFirstInstanceWinsAndPersists) {
    EXPECT_EQ(Keeper::Instance(), nullptr) << "asking never creates one";
    Keeper* first = GameObject::Create("first")->AddComponent<Keeper>();
    Ref<GameObject> second(GameObject::Create("second"));
    second->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);
    SceneManager::RegisterScene("Next", [](Scene&) {});
    SceneManager::LoadScene("Next");
    engine.Step(0.01);
    EXPECT_FALSE(second) << "the later one destroys itself";
    EXPECT_EQ(Keeper::Instance(), first) << "and the first survives the scene load";
}

struct Tuning : StaticSettingsAsset<Tuning> {
    static constexpr const char* kTypeName = "Tuning";
    int speed = 0;
};

struct Absent : StaticSettingsAsset<Absent> {
    static constexpr const char* kTypeName = "Absent";
};

TEST_F(EngineTest, SettingsAssetsLoadFromGameSettingsOrSayTheyAreMissing) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "GameSettings");
    std::ofstream(dir / "GameSettings/Tuning.json") << R"({"type": "Tuning", "speed": 3})";
    engine.resources().SetContentFolder(dir.path());
    engine.resources().RegisterRecord<Tuning>("Tuning", [](RecordReader& reader) {
        auto tuning = std::make_shared<Tuning>();
        tuning->speed = reader.Field<int>("speed");
        return tuning;
    });
    ASSERT_TRUE(Tuning::Instance());
    EXPECT_EQ(Tuning::Instance()->speed, 3);
    EXPECT_FALSE(Absent::Instance());
    EXPECT_TRUE(Log::Contains("Absent不存在", LogLevel::Error));
}

} // namespace
} // namespace pc::test
