#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace pc::test {

/// A fresh engine per test, stepped by exact deltas.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Log::SetEcho(false);
        Log::ClearCapture();
    }

    /// Objects die here, while the test's fixture members still exist.
    void TearDown() override { engine.scenes().UnloadAll(); }

    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
        }
    }

    Engine engine;
};

} // namespace pc::test
