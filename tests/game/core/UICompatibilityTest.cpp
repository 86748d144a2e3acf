/*
 * Checks that the component's SetCompatibility reaches the gesture package's gesturesOverUi switch
 * in both directions.
 */
#include "game/core/UICompatibility.h"
#include "common/GameTest.h"
#include "sdk/Sdk.h"
#include "sdk/SdkServices.h"
#include "sdk/TouchGestures.h"

namespace pc::test {
namespace {

using UICompatibilityTest = GameTest;

TEST_F(UICompatibilityTest, ForwardsTheSwitchToTheGesturePackage) {
    SdkServices services{SdkSettings{}};
    auto* compatibility = GameObject::Create("tgl_gestures")->AddComponent<UICompatibility>();
    compatibility->SetCompatibility(true);
    EXPECT_TRUE(Sdk::Gestures().gesturesOverUi());
    // Switching back off proves that the argument itself is passed on, not just that the call
    // turns something on.
    compatibility->SetCompatibility(false);
    EXPECT_FALSE(Sdk::Gestures().gesturesOverUi());
}

} // namespace
} // namespace pc::test
