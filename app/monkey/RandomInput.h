#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace pc {

class AutoplayHand;

/// A restless player's input, from a seed: whenever the hand is free it queues one gesture,
/// mostly a press of a button on screen or a drag over the rug, else a tap anywhere, a hold, a
/// key the game reacts to (Escape, S) or a pause.
class RandomInput {
public:
    explicit RandomInput(uint64_t seed) : random_(seed) {}

    /// Queues the next gesture on the hand; a key goes in at once and is let go a frame later.
    void Act(AutoplayHand& hand);
    /// Lets go of the key pressed the frame before; called every frame.
    void ReleaseKey();

private:
    float Uniform(float from, float to);
    /// A point on the rug as the camera shows it now, or anywhere on screen without a rug.
    glm::vec2 RugPoint();
    glm::vec2 ScreenPoint();
    void PressAButton(AutoplayHand& hand);
    void Drag(AutoplayHand& hand, int segments, float seconds);
    void PressKey();

    std::mt19937_64 random_;
    std::optional<KeyCode> heldKey_;
};

} // namespace pc
