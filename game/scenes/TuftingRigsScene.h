#pragma once

namespace pc {

class Scene;

/// The name of the scene where the tufting rigs can be tried out.
inline constexpr const char* kTuftingRigsSceneName = "TuftingRigs";

/// A camera looking down on a 10 x 10 rug whose corner is the world origin (where the knife
/// route starts), with the rigs that work on it: the dragged brush, and the knife that runs
/// along level 1's route (A builds the route, C held runs the knife).
void BuildTuftingRigsScene(Scene& scene);

} // namespace pc
