#include "game/core/VelmoTools.h"

#include <algorithm>
#include <set>
#include <string>

#include "common/EngineTest.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace pc::test {
namespace {

using Letters = std::vector<std::string>;

TEST(RandomSortTest, ShortListsHaveFixedPlacements) {
    EXPECT_TRUE(VelmoTools::RandomSort(Letters{}).empty());
    EXPECT_EQ(VelmoTools::RandomSort(Letters{"A"}), Letters{"A"});
    std::set<Letters> orders;
    for (int run = 0; run < 200; ++run) {
        EXPECT_EQ(VelmoTools::RandomSort(Letters{"A", "B"}), (Letters{"B", "A"}));
        Letters three = VelmoTools::RandomSort(Letters{"A", "B", "C"});
        EXPECT_EQ(three.back(), "A");
        orders.insert(three);
    }
    EXPECT_EQ(orders, (std::set<Letters>{{"B", "C", "A"}, {"C", "B", "A"}}))
        << "B and C still come in both orders";
}

TEST(RandomSortTest, GivesAPermutationAndLeavesTheInputAlone) {
    const Letters input{"A", "B", "C", "D", "E", "F", "G"};
    Letters copy = input;
    for (int run = 0; run < 50; ++run) {
        Letters sorted = VelmoTools::RandomSort(copy);
        EXPECT_EQ(sorted.back(), "A");
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, input);
    }
    EXPECT_EQ(copy, input);
}

TEST(RandomSortTest, OrderFollowsTheSeed) {
    const Letters input{"A", "B", "C", "D", "E", "F", "G", "H"};
    auto ordersAfterSeed = [&input](uint64_t seed) {
        Random::InitState(seed);
        std::vector<Letters> orders;
        for (int run = 0; run < 5; ++run) {
            orders.push_back(VelmoTools::RandomSort(input));
        }
        return orders;
    };
    EXPECT_EQ(ordersAfterSeed(7), ordersAfterSeed(7));
    EXPECT_NE(ordersAfterSeed(7), ordersAfterSeed(8));
}

class DelayTest : public EngineTest {
protected:
    void Delay(float seconds, std::function<void()> onDone) {
        host->StartCoroutine(VelmoTools::DelayCourntine(seconds, std::move(onDone)));
    }

    Component* host = GameObject::Create("Host")->AddComponent<Component>();
    int calls = 0;
};

TEST_F(DelayTest, NoDelayStillWaitsForTheNextFrame) {
    Delay(0, [this] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(5);
    EXPECT_EQ(calls, 1) << "called once";
}

TEST_F(DelayTest, WaitsInScaledTimeAndPausesAtTimeScaleZero) {
    Time::SetTimeScale(0.5f);
    Delay(1.0f, [this] { ++calls; });
    Frames(19, 0.1); // 0.95 s of game time
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(0);
    Frames(30, 0.1);
    EXPECT_EQ(calls, 0) << "an ad on screen holds the wait";
    Time::SetTimeScale(0.5f);
    Frames(1, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayTest, NothingToCallIsFine) {
    Delay(0.1f, nullptr);
    Frames(10);
    EXPECT_FALSE(Log::Contains("", LogLevel::Error));
}

class PointerOverUiTest : public EngineTest {
protected:
    PointerOverUiTest() {
        RectTransform* canvas = RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        RectTransform* button = RectTransform::Create("Undo", canvas);
        button->Place({0, 0}, {540, 500}, {200, 100});
        button->SetPivot({0.5f, 0.5f});
        button->gameObject()->AddComponent<UiImage>();
    }
};

TEST_F(PointerOverUiTest, AnswersForTheFirstTouch) {
    EXPECT_FALSE(VelmoTools::IsPointerOverUi()) << "no touch";
    Input::InjectFingerDown(0, {540, 500});
    Frames(1);
    EXPECT_TRUE(VelmoTools::IsPointerOverUi());
    Input::InjectFingerMove(0, {540, 1500});
    Frames(1);
    EXPECT_FALSE(VelmoTools::IsPointerOverUi());

    Input::SetMultiTouchEnabled(true);
    Input::InjectFingerDown(1, {540, 500});
    Frames(1);
    EXPECT_FALSE(VelmoTools::IsPointerOverUi()) << "only the first finger counts";
    EXPECT_FALSE(Log::Contains("GetTouch", LogLevel::Error));
}

} // namespace
} // namespace pc::test
