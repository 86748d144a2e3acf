/*
 * Checks the VelmoTools helpers in turn: the shuffle, the delay coroutine, the pointer test, the
 * conversions from world to UI coordinates and the tablet check. The shuffle draws on the shared
 * random generator, which a seed makes repeatable. The fixtures build just the objects that a
 * helper needs, such as a canvas with one button, or a camera with a box. Positions are screen
 * pixels counted from the bottom left, on a 1080 by 1920 screen.
 */
#include "game/core/VelmoTools.h"

#include <algorithm>
#include <set>
#include <string>

#include "common/GameTest.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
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
    // Three letters leave two possible orders, as A is fixed at the end. If both are about equally
    // likely, 200 runs will practically never miss one.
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
    // Not const, so that a helper that shuffled its argument in place would still compile and be
    // caught by the last check.
    Letters copy = input;
    for (int run = 0; run < 50; ++run) {
        Letters sorted = VelmoTools::RandomSort(copy);
        EXPECT_EQ(sorted.back(), "A");
        // Sorting undoes the shuffle, so the comparison fails if a letter was lost or doubled.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, input);
    }
    EXPECT_EQ(copy, input);
}

TEST(RandomSortTest, OrderFollowsTheSeed) {
    const Letters input{"A", "B", "C", "D", "E", "F", "G", "H"};
    // Collects five shuffles per seed. With the first letter fixed at the end, eight letters have
    // 7! = 5040 orders, so a single shuffle could match by chance under two seeds, but five in a
    // row hardly can.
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

class DelayTest : public GameTest {
protected:
    void Delay(float seconds, std::function<void()> onDone) {
        host->StartCoroutine(VelmoTools::DelayCourntine(seconds, std::move(onDone)));
    }

    // Member initialisers run after the GameTest base has been constructed, so the object is
    // created in a running engine.
    Component* host = GameObject::Create("Host")->AddComponent<Component>();
    int calls = 0;
};

TEST_F(DelayTest, NoDelayStillWaitsForTheNextFrame) {
    Delay(0, [this] { ++calls; });
    // The callback must not run inside StartCoroutine, even when there is nothing to wait for.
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
    // The twentieth frame at half speed adds 0.1 * 0.5 = 0.05 s and brings 0.95 s to the full
    // second. The 30 frames at time scale zero added nothing.
    Frames(1, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayTest, NothingToCallIsFine) {
    // Calling an empty std::function throws, so the coroutine has to test for one before the call.
    Delay(0.1f, nullptr);
    Frames(10);
    EXPECT_FALSE(Log::Contains("", LogLevel::Error));
}

class PointerOverUiTest : public GameTest {
protected:
    PointerOverUiTest() {
        RectTransform* canvas = RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        RectTransform* button = RectTransform::Create("Undo", canvas);
        // Together with the centred pivot this covers x 440 to 640 and y 450 to 550.
        button->Place({0, 0}, {540, 500}, {200, 100});
        button->SetPivot({0.5f, 0.5f});
        button->gameObject()->AddComponent<UiImage>();
    }
};

TEST_F(PointerOverUiTest, AnswersForTheFirstTouch) {
    EXPECT_FALSE(VelmoTools::IsPointerOverUi()) << "no touch";
    Down({540, 500});
    EXPECT_TRUE(VelmoTools::IsPointerOverUi());
    // The same touch slides off the button, and the answer follows where it is now, not where it
    // began.
    Move({540, 1500});
    EXPECT_FALSE(VelmoTools::IsPointerOverUi());

    // Without multi-touch the second finger might not register at all, and the check would pass
    // for the wrong reason.
    Input::SetMultiTouchEnabled(true);
    Down({540, 500}, 1);
    EXPECT_FALSE(VelmoTools::IsPointerOverUi()) << "only the first finger counts";
    EXPECT_FALSE(Log::Contains("", LogLevel::Error));
}

/// An orthographic main camera 10 units high, looking along +z at the origin: a world point
/// (x, y, 0) appears at screen (540 + 192 x, 960 + 192 y).
class ScreenHelpersTest : public GameTest {
protected:
    ScreenHelpersTest() {
        GameObject* object = GameObject::Create("Main Camera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        // The height of 10 units fills 1920 pixels, which gives the 192 pixels per unit. Standing
        // at z = -10 keeps the points at z = 0 in front of the camera.
        camera->orthographic = true;
        camera->isMain = true;
        canvas = RectTransform::Create("Canvas");
        canvas->gameObject()->AddComponent<Canvas>();
        box = RectTransform::Create("box", canvas);
        box->Place({0, 0}, {540, 500}, {200, 100});
        box->SetPivot({0.5f, 0.5f});
    }

    // The inverse of the mapping above: screen (1080, 1920) gives world (2.8125, 5, 0).
    static glm::vec3 WorldAt(glm::vec2 screen) {
        return {(screen.x - 540) / 192, (screen.y - 960) / 192, 0};
    }

    Camera* camera = nullptr;
    RectTransform* canvas = nullptr;
    RectTransform* box = nullptr;
};

TEST_F(ScreenHelpersTest, WorldToUguiIsRelativeToTheCanvasCentreInItsUnits) {
    // The result is the offset from the screen's centre as a share of the screen, times the rect's
    // size. Screen (270, 480) is a quarter of the screen left of and below the centre, so the 200
    // by 100 box gives (-50, -25). The box's own position plays no part.
    struct Case {
        glm::vec2 screen;
        glm::vec2 onCanvas;
        glm::vec2 onBox;
    };
    for (const Case& c :
         {Case{{540, 960}, {0, 0}, {0, 0}}, Case{{1080, 1920}, {540, 960}, {100, 50}},
          Case{{270, 480}, {-270, -480}, {-50, -25}}}) {
        glm::vec2 onCanvas = VelmoTools::WorldToUgui(WorldAt(c.screen), camera, canvas);
        glm::vec2 onBox = VelmoTools::WorldToUgui(WorldAt(c.screen), camera, box);
        EXPECT_NEAR(onCanvas.x, c.onCanvas.x, 1e-2f) << c.screen.x << ", " << c.screen.y;
        EXPECT_NEAR(onCanvas.y, c.onCanvas.y, 1e-2f) << c.screen.x << ", " << c.screen.y;
        EXPECT_NEAR(onBox.x, c.onBox.x, 1e-2f) << c.screen.x << ", " << c.screen.y;
        EXPECT_NEAR(onBox.y, c.onBox.y, 1e-2f) << c.screen.x << ", " << c.screen.y;
    }
}

TEST_F(ScreenHelpersTest, WorldPointToLocalRectLandsOnTheSameScreenPoint) {
    // On screen the box is now 400 by 200 pixels, while its local units stay unscaled: 740 lies
    // 200 pixels right of its centre, which is 100 local units.
    box->transform()->SetLocalScale({2, 2, 1});
    for (glm::vec2 screen : {glm::vec2{540, 500}, glm::vec2{740, 600}, glm::vec2{100, 1800}}) {
        // With a null camera the helper uses the main one.
        glm::vec2 local = VelmoTools::CalWorldPositionToLocalRect(box, WorldAt(screen), nullptr);
        glm::vec2 back = box->layout().ToScreen(local);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
    }
    glm::vec2 corner = VelmoTools::CalWorldPositionToLocalRect(box, WorldAt({740, 600}), nullptr);
    EXPECT_NEAR(corner.x, 100, 1e-2f) << "the scaled box's right edge";
    EXPECT_NEAR(corner.y, 50, 1e-2f) << "and its top";
    EXPECT_FALSE(Log::Contains("", LogLevel::Error));
}

TEST_F(ScreenHelpersTest, MissingPiecesAreLoggedAndGiveZero) {
    EXPECT_EQ(VelmoTools::WorldToUgui({1, 1, 0}, nullptr, canvas), glm::vec2(0));
    EXPECT_EQ(VelmoTools::WorldToUgui({1, 1, 0}, camera, nullptr), glm::vec2(0));
    EXPECT_EQ(VelmoTools::CalWorldPositionToLocalRect(nullptr, {1, 1, 0}, camera), glm::vec2(0));
    // At zero scale the box has no extent on screen, so no local point can be worked out from a
    // screen point.
    box->transform()->SetLocalScale({0, 0, 1});
    EXPECT_EQ(VelmoTools::CalWorldPositionToLocalRect(box, {1, 1, 0}, nullptr), glm::vec2(0));
    EXPECT_TRUE(Log::Contains(fmt::format(VelmoTools::kCollapsedRectLog, "box"), LogLevel::Error));
    // Comes last because it leaves the scene without a main camera. The canvas is used here since
    // the box has already collapsed.
    camera->isMain = false;
    EXPECT_EQ(VelmoTools::CalWorldPositionToLocalRect(canvas, {1, 1, 0}, nullptr), glm::vec2(0));
    EXPECT_TRUE(Log::Contains(VelmoTools::kNoRectOrCameraLog, LogLevel::Error));
}

struct PadCase {
    glm::vec2 pixels;
    float dpi;
    bool pad;
};

TEST(IsPadTest, ATabletHasADiagonalOfSevenInchesOrMore) {
    Log::SetEcho(false);
    // The diagonal in pixels is divided by the density. For 1680 by 2240 it is 2800 pixels: 2800 /
    // 400 = 7 inches is a tablet, 2800 / 401 = 6.98 is not. A density of 0 must give a phone, not
    // a division by zero.
    const PadCase cases[] = {
        {{1080, 1920}, 420, false},                           // 5.2 inches
        {{1600, 2560}, 240, true},                            // 12.6 inches
        {{1680, 2240}, 400, true},                            // exactly 7 inches
        {{1680, 2240}, 401, false}, {{1080, 1920}, 0, false}, // no density known
    };
    for (const PadCase& c : cases) {
        // Cleared for each case, so that the message must come from this call. Both verdicts are
        // logged at error level.
        Log::ClearCapture();
        EXPECT_EQ(VelmoTools::IsPad(c.pixels, c.dpi), c.pad) << c.pixels.x << " at " << c.dpi;
        EXPECT_TRUE(
            Log::Contains(c.pad ? VelmoTools::kTabletLog : VelmoTools::kPhoneLog, LogLevel::Error));
    }
    EXPECT_FALSE(VelmoTools::IsPad()) << "this build's screen is a phone's";
}

} // namespace
} // namespace pc::test
