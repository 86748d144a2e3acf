/*
 * Picks one weighted random gesture per call and queues it on the hand, aiming at buttons, the rug
 * or the whole screen. The choices and points come from one seeded generator, so the number and
 * order of draws are part of what a seed plays: an extra draw shifts what follows. Keys bypass the
 * hand; they are injected at once and let go by a separate call, which has to come before the next
 * gesture is chosen.
 */
#include "app/monkey/RandomInput.h"

#include <array>

#include "app/RugScreen.h"
#include "app/autoplay/AutoplayHand.h"
#include "app/monkey/ScreenButtons.h"
#include "engine/input/Input.h"
#include "engine/render/LogicalScreen.h"

namespace pc {

namespace {

enum class Gesture { Press, LongDrag, ShortDrag, Tap, Hold, Key, Pause };

/// How often each gesture is chosen, in parts: presses and drags over the rug carry a level
/// through; the rest try what a player may do between.
constexpr std::array<std::pair<Gesture, int>, 7> kWeights = {{{Gesture::Press, 40},
                                                              {Gesture::LongDrag, 14},
                                                              {Gesture::ShortDrag, 14},
                                                              {Gesture::Tap, 10},
                                                              {Gesture::Hold, 8},
                                                              {Gesture::Key, 7},
                                                              {Gesture::Pause, 7}}};

} // namespace

float RandomInput::Uniform(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random_);
}

glm::vec2 RandomInput::ScreenPoint() {
    return {Uniform(0, LogicalScreen::kWidth), Uniform(0, LogicalScreen::kHeight)};
}

glm::vec2 RandomInput::RugPoint() {
    glm::vec2 uv(Uniform(0, 1), Uniform(0, 1));
    // The fallback point is drawn even when the rug point is found, since value_or evaluates its
    // argument first. The number of draws is therefore the same with or without a rug.
    return RugScreenPoint(uv).value_or(ScreenPoint());
}

void RandomInput::Act(AutoplayHand& hand) {
    int total = 0;
    for (const auto& [gesture, weight] : kWeights) {
        total += weight;
    }
    // Both ends of the distribution are inclusive, hence total - 1.
    int pick = std::uniform_int_distribution<int>(0, total - 1)(random_);
    Gesture chosen = Gesture::Pause;
    // Walks the weights, taking each off the pick until it fits. A pick of 60 is not below 40 and
    // leaves 20, which is not below 14 and leaves 6, which is below 14: ShortDrag.
    for (const auto& [gesture, weight] : kWeights) {
        if (pick < weight) {
            chosen = gesture;
            break;
        }
        pick -= weight;
    }
    switch (chosen) {
    case Gesture::Press:
        PressAButton(hand);
        break;
    case Gesture::LongDrag:
        Drag(hand, std::uniform_int_distribution<int>(2, 6)(random_), Uniform(0.3f, 1.5f));
        break;
    case Gesture::ShortDrag:
        Drag(hand, 1, Uniform(0.02f, 0.2f));
        break;
    case Gesture::Tap: {
        glm::vec2 at = ScreenPoint();
        hand.Down([at] { return at; });
        hand.Up();
        break;
    }
    case Gesture::Hold: {
        glm::vec2 at = RugPoint();
        // The point is kept as a screen position, so the finger does not follow the rug if the
        // camera moves during the hold.
        hand.Down([at] { return at; });
        hand.Wait(Uniform(0.3f, 4));
        hand.Up();
        break;
    }
    case Gesture::Key:
        // Nothing is queued here, so the hand stays idle and can be given another gesture on the
        // next frame.
        PressKey();
        break;
    case Gesture::Pause:
        hand.Wait(Uniform(0.05f, 1));
        break;
    }
}

void RandomInput::PressAButton(AutoplayHand& hand) {
    std::vector<glm::vec2> buttons = PressableButtons();
    // With an empty list, size() - 1 below would wrap around to a huge index.
    if (buttons.empty()) {
        hand.Wait(0.1);
        return;
    }
    // A tap at the centre, as a player presses: the button may be gone by the time it lands.
    glm::vec2 at = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_)];
    hand.Down([at] { return at; });
    hand.Up();
}

void RandomInput::Drag(AutoplayHand& hand, int segments, float seconds) {
    glm::vec2 from = RugPoint();
    hand.Down([from] { return from; });
    for (int i = 0; i < segments; ++i) {
        glm::vec2 to = RugPoint();
        // The time is split evenly: 1.5 s over 6 segments gives 0.25 s each.
        hand.Move([to] { return to; }, seconds / static_cast<float>(segments));
    }
    hand.Up();
}

void RandomInput::PressKey() {
    KeyCode key = (random_() & 1) == 0 ? KeyCode::Escape : KeyCode::S;
    Input::InjectKey(key, true);
    // Remembered so that ReleaseKey lets go of this same key; without it the key would stay down.
    heldKey_ = key;
}

void RandomInput::ReleaseKey() {
    if (heldKey_) {
        Input::InjectKey(*heldKey_, false);
        heldKey_.reset();
    }
}

} // namespace pc
