#include "game/core/UICompatibility.h"
#include "common/EngineTest.h"
#include "game/core/GestureUiSwitch.h"

namespace pc::test {
namespace {

struct RecordingSwitch : GestureUiSwitch {
    void SetUiCompatibility(bool value) override { values.push_back(value); }
    std::vector<bool> values;
};

using UICompatibilityTest = EngineTest;

TEST_F(UICompatibilityTest, ForwardsTheSwitchOrSaysThereIsNone) {
    auto* compatibility = GameObject::Create("tgl_gestures")->AddComponent<UICompatibility>();
    compatibility->SetCompatibility(true);
    EXPECT_TRUE(Log::Contains("no gesture switch is set on 'tgl_gestures'", LogLevel::Error));

    RecordingSwitch gestures;
    compatibility->gestures = &gestures;
    compatibility->SetCompatibility(true);
    compatibility->SetCompatibility(false);
    EXPECT_EQ(gestures.values, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace pc::test
