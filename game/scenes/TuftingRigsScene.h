#pragma once

namespace pc {

class Scene;

/// The name of the scene where the tufting rigs can be tried out.
inline constexpr const char* kTuftingRigsSceneName = "TuftingRigs";

/// A camera looking down on a 10 x 10 rug whose corner is the world origin (where the knife
/// route starts), with the rigs that work on it: the dragged brush, and the knife that runs
/// along level 1's route (A builds the route, C held runs the knife).
void BuildTuftingRigsScene(Scene& scene);

/// The name of the scene of the free camera rig.
inline constexpr const char* kFreeCameraRigSceneName = "FreeCameraRig";

/// The same rug under a camera that pans with one finger, pinch-zooms with two and paints where
/// a finger is held still.
void BuildFreeCameraRigScene(Scene& scene);

} // namespace pc
