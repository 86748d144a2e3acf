/*
 * Passes the switch straight to the gesture package and keeps no copy.
 */
#include "game/core/UICompatibility.h"

#include "sdk/Sdk.h"
#include "sdk/TouchGestures.h"

namespace pc {

void UICompatibility::SetCompatibility(bool value) {
    Sdk::Gestures().SetGesturesOverUi(value);
}

} // namespace pc
