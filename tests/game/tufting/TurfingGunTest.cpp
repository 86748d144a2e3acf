#include "game/tufting/TurfingGun.h"
#include "engine/scene/GameObject.h"
#include "sdk/SdkFixture.h"

namespace pc::test {
namespace {

class TurfingGunTest : public SdkTest {};

TEST_F(TurfingGunTest, TuftingHapticIsALightImpact) {
    StartSdk();
    GameObject::Create("gun")->AddComponent<TurfingGun>()->TurfingHaptic();
    ASSERT_EQ(sdk->haptics().plays().size(), 1u);
    EXPECT_EQ(sdk->haptics().plays()[0].kind, HapticKind::LightImpact);
}

} // namespace
} // namespace pc::test
