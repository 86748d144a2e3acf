#include "app/autoplay/FinishingPlayers.h"

#include "app/autoplay/AutoplayHand.h"
#include "game/finishing/KnifeCutController.h"

namespace pc {

namespace {

AutoplayHand::Target At(glm::vec2 point) {
    return [point]() -> std::optional<glm::vec2> { return point; };
}

} // namespace

void KnifePlayer::Act(AutoplayHand& hand) {
    if (held_) {
        hand.Wait(0.2);
        return;
    }
    held_ = true;
    hand.Down(At({540, 700}));
    hand.WaitUntil([] {
        const KnifeCutController* knife = KnifeCutController::Instance();
        return knife == nullptr || knife->GetProgressRatio() >= 1.0f;
    });
    hand.Up();
}

void RazorPlayer::Act(AutoplayHand& hand) {
    // The razor moves by the drag (a tenth of a unit a pixel): the finger first pushes it into a
    // corner, then sweeps across and steps up a row, each step longer than the razor's dead zone.
    if (passes_++ == 0) {
        hand.Wait(0.5);
    }
    float y = 760;
    hand.Down(At({540, 960}));
    hand.Move(At({340, y}), 0.3);
    for (int row = 0; row < 17; ++row) {
        float x = row % 2 == 0 ? 740 : 340;
        hand.Move(At({x, y}), 0.5);
        y += 7;
        hand.Move(At({x, y}), 0.02);
    }
    hand.Up();
    hand.Wait(0.3);
}

} // namespace pc
