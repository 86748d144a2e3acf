#include <gtest/gtest.h>

#include "app/autoplay/AutoplayHand.h"
#include "app/autoplay/TuftingPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/tufting/PaintStagePanel.h"

namespace pc::test {
namespace {

class AutoplayTuftingTest : public GameSceneFixture {
protected:
    /// Feeds the hand for up to `seconds`, letting the player queue whenever it is idle; stops
    /// early once `done` holds.
    template <typename Done>
    void Play(AutoplayHand& hand, StagePlayer* player, double seconds, Done done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) {
            if (hand.idle() && player != nullptr) {
                player->Act(hand);
            }
            hand.Feed();
            Frames(1);
        }
    }

    bool PickerOpen() {
        GameObject* object = FindOneAlongPath("PaintStagePanel");
        const PaintStagePanel* panel = object ? object->GetComponent<PaintStagePanel>() : nullptr;
        return panel != nullptr && panel->colorPanelBase &&
               panel->colorPanelBase->gameObject()->activeInHierarchy();
    }
};

// A player (or random input) left the colour picker open: the bot picks its yarns in it and
// closes it, where it used to wait for the covered picker button for good.
TEST_F(AutoplayTuftingTest, TheBotPicksItsYarnWithThePickerLeftOpen) {
    StartSdk();
    LoadGameScene();
    RunUntil(Stage::Paint, 1.5);
    AutoplayHand hand(1.0 / 60);
    hand.Wait(0.6);
    hand.Press("PaintStagePanel/btn_color");
    Play(hand, nullptr, 3, [&] { return hand.idle(); });
    Frames(30);
    ASSERT_TRUE(PickerOpen());

    TuftingPlayer player;
    Play(hand, &player, 30, [&] { return !PickerOpen(); });
    EXPECT_FALSE(PickerOpen());
}

} // namespace
} // namespace pc::test
