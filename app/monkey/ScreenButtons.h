#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace pc {

/// The points that press a button now, one per button: the centres of the buttons on active
/// objects of the loaded scenes that are interactable and the first to take a touch there (drawn,
/// not covered).
std::vector<glm::vec2> PressableButtons();

} // namespace pc
