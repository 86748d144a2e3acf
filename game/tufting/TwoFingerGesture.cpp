/*
 * Takes the frame's touches 0 and 1 as a pair when at least two exist.
 */
#include "game/tufting/TwoFingerGesture.h"

#include "engine/input/Input.h"

namespace pc {

std::optional<TwoFingerGesture::Pair> TwoFingerGesture::Current() {
    if (Input::touchCount() < 2) {
        return std::nullopt;
    }
    return Pair{Input::GetTouch(0), Input::GetTouch(1)};
}

} // namespace pc
