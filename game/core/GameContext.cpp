/*
 * Keeps the one live context in a file-level pointer and takes its values down in a fixed order.
 * The destructor clears that pointer last, so objects and values that end along the way can still
 * reach the context.
 */
#include "game/core/GameContext.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/runtime/Engine.h"

namespace pc {

namespace {

GameContext* current = nullptr;

} // namespace

GameContext::GameContext() {
    assert(Engine::TryCurrent() != nullptr && "create the Engine before the GameContext");
    assert(current == nullptr && "only one GameContext may be alive at a time");
    current = this;
}

GameContext::~GameContext() {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->scenes().UnloadAll();
        engine->lifecycle().FlushDestroys();
    }
    while (!held_.empty()) {
        // Moved out first: a value's destructor may still look the others up.
        std::shared_ptr<void> last = std::move(held_.back().value);
        // Popped before the reset, so held_ is not being changed while the value's destructor
        // runs. The loop also releases anything such a destructor makes.
        held_.pop_back();
        last.reset();
    }
    current = nullptr;
}

GameContext& GameContext::Current() {
    if (current == nullptr) {
        std::fprintf(stderr, "No GameContext is alive: create a pc::GameContext after the Engine "
                             "before using the game's services.\n");
        std::abort();
    }
    return *current;
}

GameContext* GameContext::TryCurrent() {
    return current;
}

} // namespace pc
