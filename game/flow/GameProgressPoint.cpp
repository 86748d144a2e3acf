/*
 * Sets the point's centre image to empty at once or tweens it to full, and does nothing without an
 * image.
 */
#include "game/flow/GameProgressPoint.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiTweens.h"

namespace pc {

void GameProgressPoint::Init() {
    if (UiImage* fill = img_centerFill.Get()) {
        fill->SetFillAmount(0);
    }
}

void GameProgressPoint::CenterFill() {
    if (UiImage* fill = img_centerFill.Get()) {
        TweenFillAmount(fill, 1, fillTimer);
    }
}

} // namespace pc
