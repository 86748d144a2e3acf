#pragma once

#include <string_view>
#include <vector>

#include "game/flow/Stage.h"

namespace pc {

/// The stage of a level and the guarded moves between stages. A move names the stage it leaves,
/// so a step that arrives late or out of order (a timeline of an earlier entry, an end event
/// raised twice) is refused with a warning instead of bending the flow.
class StageMachine {
public:
    /// One entered stage and the game time at which it was entered.
    struct Change {
        Stage stage = Stage::noStart;
        double time = 0;
    };

    Stage current() const { return current_; }
    /// Every entered stage, oldest first.
    const std::vector<Change>& changes() const { return changes_; }

    /// Enters `to` at `time` when the stage is `from`; otherwise logs a warning naming both
    /// stages and stays. True when the move was made.
    bool Move(Stage from, Stage to, double time);

    /// Takes the end event `event` of stage `stage`: true the first time it arrives while
    /// `stage` is current. An end in another stage, or a second end of the same stage, logs a
    /// warning naming both stages and gives false. The next move clears the end.
    bool End(Stage stage, std::string_view event);

private:
    Stage current_ = Stage::noStart;
    /// The current stage has taken its end event and waits for the move out of it.
    bool ended_ = false;
    std::vector<Change> changes_;
};

} // namespace pc
