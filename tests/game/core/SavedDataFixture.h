#pragma once

#include "common/EngineTest.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/ModelManager.h"

namespace pc::test {

/// An engine over an empty in-memory preferences store and an empty model registry.
class SavedDataTest : public EngineTest {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        ModelManager::ResetForTests();
    }
    void TearDown() override {
        ModelManager::ResetForTests();
        PlayerPrefs::Close();
        EngineTest::TearDown();
    }
};

} // namespace pc::test
