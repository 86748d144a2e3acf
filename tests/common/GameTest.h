#pragma once

#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameContext.h"
#include "sdk/SdkFixture.h"

namespace pc::test {

/// A fresh engine and game context per test, over an empty preferences store without a file;
/// StartSdk starts the service stand-ins. Everything of the game a test leaves (listeners,
/// models, panels, the switch facts, the live instances, the resource cache) goes with its
/// context, so fixtures built on this one have nothing of their own to reset.
class GameTest : public SdkTest {
protected:
    GameTest() { PlayerPrefs::Close(); }
    void TearDown() override {
        SdkTest::TearDown();
        PlayerPrefs::Close();
    }

    GameContext game;
};

} // namespace pc::test
