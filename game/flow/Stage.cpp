/*
 * Looks up a stage's name in a table ordered by enum value.
 */
#include "game/flow/Stage.h"

#include <array>

namespace pc {

std::string_view StageName(Stage stage) {
    static constexpr std::array<std::string_view, 8> kNames{
        "noStart", "Transition", "Gallery", "Paint", "Brush", "KnifeCut", "GrassCut", "Exhibit"};
    // A negative value turns into a huge index, so one test covers both ends.
    auto index = static_cast<size_t>(stage);
    return index < kNames.size() ? kNames[index] : "Stage(?)";
}

} // namespace pc
