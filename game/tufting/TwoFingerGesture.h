#pragma once

#include <concepts>
#include <optional>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/scene/Time.h"

namespace pc {

/// A camera rig of the tufting stage that pinches: PaintCameraMove and CameraMoveTest.
template <typename Rig>
concept PinchRig = requires(Rig& rig) {
    { rig.distance } -> std::same_as<float&>;
    { rig.scaleFactor } -> std::same_as<float&>;
    { rig.minDistance } -> std::same_as<float&>;
    { rig.maxDistance } -> std::same_as<float&>;
    { rig.oldPosition1 } -> std::same_as<glm::vec2&>;
    { rig.oldPosition2 } -> std::same_as<glm::vec2&>;
    { rig.lastSingleTouchPosition } -> std::same_as<glm::vec2&>;
};

/// The two-finger bookkeeping the tufting camera rigs share.
class TwoFingerGesture {
public:
    /// The first two of the frame's touches; nothing while fewer are down.
    struct Pair {
        Touch first;
        Touch second;

        glm::vec2 midpoint() const { return (first.position + second.position) * 0.5f; }
        /// Both fingers came down in this frame.
        bool bothBegan() const {
            return first.phase == TouchPhase::Began && second.phase == TouchPhase::Began;
        }
        bool anyMoved() const {
            return first.phase == TouchPhase::Moved || second.phase == TouchPhase::Moved;
        }
    };
    static std::optional<Pair> Current();

    /// When the pair is new (a second finger joined a single one, or both came down together)
    /// the pinch is measured from the fingers' positions now, and the touch-down point moves to
    /// their midpoint. Landing together counts too: `previousWasSingle` still tells how the
    /// last touch ended, and a pinch from those fingers' positions would jump.
    template <PinchRig Rig>
    static void StartIfNewPair(Rig& rig, const Pair& touches, bool previousWasSingle) {
        if (!previousWasSingle && !touches.bothBegan()) {
            return;
        }
        rig.lastSingleTouchPosition = touches.midpoint();
        rig.oldPosition1 = touches.first.position;
        rig.oldPosition2 = touches.second.position;
    }

    /// One pinch step of the frame's first two fingers: spreading them lowers the distance by
    /// the growth of their span times the scale factor and the frame time, within
    /// [minDistance, maxDistance]. With fewer than two fingers down it logs an error naming
    /// `caller` and changes nothing.
    template <PinchRig Rig>
    static void Pinch(Rig& rig, std::string_view caller) {
        std::optional<Pair> touches = Current();
        if (!touches) {
            Log::Error("{}: a pinch needs two fingers down", caller);
            return;
        }
        float span = glm::distance(touches->first.position, touches->second.position);
        float previousSpan = glm::distance(rig.oldPosition1, rig.oldPosition2);
        rig.distance -= (span - previousSpan) * rig.scaleFactor * Time::deltaTime();
        rig.distance = glm::clamp(rig.distance, rig.minDistance, rig.maxDistance);
        rig.oldPosition1 = touches->first.position;
        rig.oldPosition2 = touches->second.position;
        Log::Info("ScaleCamera");
    }
};

} // namespace pc
