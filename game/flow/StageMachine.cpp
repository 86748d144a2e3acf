/*
 * Guards the flow of stages: End accepts one end event per entered stage, and Move leaves the
 * stage. Both compare the stage named by the caller with the current one and, on a mismatch, warn
 * and change nothing.
 */
#include "game/flow/StageMachine.h"

#include "engine/base/Log.h"

namespace pc {

bool StageMachine::Move(Stage from, Stage to, double time) {
    if (current_ != from) {
        Log::Warning("Stage machine: the move from {} to {} is ignored, the stage is {}",
                     StageName(from), StageName(to), StageName(current_));
        return false;
    }
    current_ = to;
    // Move doesn't require an end; clearing the flag lets the entered stage take its own.
    ended_ = false;
    changes_.push_back({to, time});
    return true;
}

bool StageMachine::End(Stage stage, std::string_view event) {
    if (current_ != stage) {
        Log::Warning("Stage machine: {} ends stage {} but arrived in stage {}; ignored", event,
                     StageName(stage), StageName(current_));
        return false;
    }
    if (ended_) {
        Log::Warning(
            "Stage machine: {} arrived a second time in stage {}, which already ended (expected "
            "once, in {}); ignored",
            event, StageName(current_), StageName(stage));
        return false;
    }
    ended_ = true;
    return true;
}

} // namespace pc
