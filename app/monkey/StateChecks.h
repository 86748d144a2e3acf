#pragma once

#include <optional>
#include <string>

namespace pc {

/// What must hold of the game after every frame: every transform's position, rotation and scale
/// finite; every ratio the game keeps (change counters, the knife's progress, the loading bar,
/// slider values, image fill amounts) within 0 to 1; the coins, stored and shown, not below 0.
class StateChecks {
public:
    /// The first rule found broken, with the object it was found on; nothing when all hold.
    static std::optional<std::string> FindBroken();
};

} // namespace pc
