#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace pc {

/// A sound effect as the game refers to it: the clip and the volume scale of a one-shot play.
struct AudioClipData {
    /// The sound; empty means there is nothing to play (the play is skipped with an error line).
    std::shared_ptr<AudioClip> clip;
    /// Volume scale of a one-shot play, 0 to 1.
    float volumn = 1;
};

} // namespace pc
