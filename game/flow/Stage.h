#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

/// Where a level of the game scene stands; the value of MainGameController::curStage().
enum class Stage : int32_t {
    noStart = 0,
    Transition = 1,
    Gallery = 2,
    Paint = 3,
    Brush = 4,
    KnifeCut = 5,
    GrassCut = 6,
    Exhibit = 7,
};

/// The stage's name as written above ("KnifeCut"); "Stage(?)" for a value outside the
/// enumeration.
std::string_view StageName(Stage stage);

} // namespace pc
