#pragma once

#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace pc::content {

struct NamedSound {
    /// The scene setting that plays it, which is also its file name.
    std::string name;
    PcmData pcm;
};

/// The game's sound effects, synthesised. Loops (the tufting gun, the razor, stroking) hold a
/// whole number of their cycles so that they repeat without a click.
std::vector<NamedSound> MakeSounds(unsigned seed);

} // namespace pc::content
