/*
 * Checks that global access to engine modules follows the lifetime of the Engine object. A table
 * pairs the pointer found through CurrentInstance with the one the engine itself hands out, and
 * the first test compares the two during and after each run. The second test leaves state behind
 * in one engine and looks for it in the next, and the death test calls facades with no engine at
 * all.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace pc::test {
namespace {

// What a module's facades reach, beside the running engine's own part of that module.
struct Part {
    const char* name;
    std::function<const void*()> installed;
    std::function<const void*(Engine&)> owned;
};

// T is deduced from the accessor's return type, so both lookups concern the same module class.
// Erasing the pointers to const void* lets modules of unrelated types share one array.
template <typename T>
Part PartOf(const char* name, T& (Engine::*owned)()) {
    return {name, [] { return static_cast<const void*>(CurrentInstance<T>::TryGet()); },
            [owned](Engine& engine) { return static_cast<const void*>(&(engine.*owned)()); }};
}

const Part kParts[] = {
    PartOf("scene", &Engine::scene),     PartOf("resources", &Engine::resources),
    PartOf("render", &Engine::render),   PartOf("tweens", &Engine::tweens),
    PartOf("audio", &Engine::audio),     PartOf("input", &Engine::input),
    PartOf("physics", &Engine::physics), PartOf("vcams", &Engine::vcams),
    PartOf("ui", &Engine::ui),           PartOf("paint", &Engine::paint),
};

TEST(EngineRunTest, EachModuleReachesTheRunningEnginesPartAndNothingOnceItEnds) {
    // The second pass shows that parts can be installed again after a teardown.
    for (int run = 0; run < 2; ++run) {
        {
            Engine engine;
            EXPECT_EQ(Engine::TryCurrent(), &engine);
            for (const Part& part : kParts) {
                EXPECT_EQ(part.installed(), part.owned(engine)) << part.name << ", run " << run;
            }
        }
        EXPECT_EQ(Engine::TryCurrent(), nullptr);
        for (const Part& part : kParts) {
            EXPECT_EQ(part.installed(), nullptr) << part.name << " after run " << run;
        }
    }
}

TEST(EngineRunTest, ASecondEngineFindsNothingOfTheFirst) {
    Log::SetEcho(false);
    {
        Engine first;
        first.scenes().Register("Level", [](Scene&) { GameObject::Create("rug"); });
        first.scenes().LoadNow("Level");
        Time::SetTimeScale(0.5f);
        Input::InjectFingerDown(0, {10, 10});
        first.Step(1.0 / 60.0);
        ASSERT_EQ(Input::touchCount(), 1);
    }
    // Created only after the inner scope has destroyed the first engine. A single step must then
    // give frame count 1, where a surviving counter would give 2.
    Engine second;
    second.Step(1.0 / 60.0);
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_EQ(GameObject::Find("rug"), nullptr);
    EXPECT_FALSE(second.scenes().IsRegistered("Level"));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(EngineRunTestDeathTest, AFacadeCalledWithNoEngineSaysSo) {
    EXPECT_DEATH(Time::deltaTime(), "No Engine is running");
    EXPECT_DEATH(Input::touchCount(), "No Engine is running");
}

} // namespace
} // namespace pc::test
