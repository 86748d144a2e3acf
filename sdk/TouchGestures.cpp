/*
 * Journals each setting of the switch, even one that changes nothing, then stores it.
 */
#include "sdk/TouchGestures.h"

#include "sdk/SdkJournal.h"

namespace pc {

void TouchGestures::SetGesturesOverUi(bool on) {
    journal_.Record("gestures", on ? "SetGesturesOverUi on" : "SetGesturesOverUi off");
    on_ = on;
}

} // namespace pc
