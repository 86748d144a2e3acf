#include "game/core/UICompatibility.h"
#include "common/EngineTest.h"
#include "sdk/Sdk.h"
#include "sdk/SdkServices.h"
#include "sdk/TouchGestures.h"

namespace pc::test {
namespace {

using UICompatibilityTest = EngineTest;

TEST_F(UICompatibilityTest, ForwardsTheSwitchToTheGesturePackage) {
    SdkServices services{SdkSettings{}};
    auto* compatibility = GameObject::Create("tgl_gestures")->AddComponent<UICompatibility>();
    compatibility->SetCompatibility(true);
    EXPECT_TRUE(Sdk::Gestures().gesturesOverUi());
    compatibility->SetCompatibility(false);
    EXPECT_FALSE(Sdk::Gestures().gesturesOverUi());
}

} // namespace
} // namespace pc::test
