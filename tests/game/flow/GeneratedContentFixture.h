#pragma once

#include "common/GameTest.h"
#include "engine/assets/ResourceStore.h"
#include "game/flow/ContentRecords.h"

namespace pc::test {

/// An engine whose resources are the content the build generated, with the game's records
/// registered.
class GeneratedContentFixture : public GameTest {
protected:
    void SetUp() override {
        engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine.resources());
    }
    ResourceStore& store() { return engine.resources(); }
};

} // namespace pc::test
