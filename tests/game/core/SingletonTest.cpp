/*
 * Checks that a MonoSingleton keeps its first instance: asking for one creates nothing, a later
 * component takes its own object down, and the first outlives a scene load.
 */
#include "common/GameTest.h"
#include "game/core/MonoSingleton.h"

namespace pc::test {
namespace {

class Keeper : public MonoSingleton<Keeper> {};

using MonoSingletonTest = GameTest;

TEST_F(MonoSingletonTest, TheFirstInstanceWinsAndPersists) {
    EXPECT_EQ(Keeper::Instance(), nullptr) << "asking never creates one";
    Keeper* first = GameObject::Create("first")->AddComponent<Keeper>();
    // Held by Ref, so the object's destruction can be tested below.
    Ref<GameObject> second(GameObject::Create("second"));
    second->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);
    SceneManager::RegisterScene("Next", [](Scene&) {});
    SceneManager::LoadScene("Next");
    engine.Step(0.01);
    EXPECT_FALSE(second) << "the later one destroys itself";
    EXPECT_EQ(Keeper::Instance(), first) << "and the first survives the scene load";
}

} // namespace
} // namespace pc::test
