/*
 * Sends simulated touches and wheel turns to the UI and checks how buttons, covers, scroll lists
 * and sliders respond. The fixtures build on each other: one adds a click-counting button to the
 * canvas, and the scroll fixture lays a list over the canvas's lower part, in front of that
 * button. A gesture is Down, any number of Moves, then Up, and state carries over between the
 * gestures of a test. Touch positions equal canvas units here.
 */
#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace pc::test {
namespace {

class WidgetInputTest : public UiTest {
protected:
    WidgetInputTest() {
        // Covers x 440 to 640 and y 450 to 550, so points such as (900, 1500) and (100, 1800) miss
        // it.
        button = ButtonBox("Play", canvasRect, {540, 500});
        button->onClick().AddListener([this] { ++clicks; });
    }

    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(WidgetInputTest, ClicksOnPressAndReleaseOnTheButtonOnly) {
    Tap({540, 500});
    EXPECT_EQ(clicks, 1);

    Down({540, 500});
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->targetGraphic()->tint(), button->pressedColor);
    // Leaving the button before release must drop the click; the next gesture checks the reverse,
    // a press that began elsewhere.
    Move({900, 1500});
    Up();
    EXPECT_EQ(clicks, 1) << "released away from the button";
    EXPECT_FALSE(button->pressed());

    Down({900, 1500});
    Move({540, 500});
    Up();
    EXPECT_EQ(clicks, 1) << "pressed away from the button";

    button->SetInteractable(false);
    Tap({540, 500});
    EXPECT_EQ(clicks, 1) << "not interactable";
}

// Every AddListener call makes its own registration with its own id, so equal callbacks are not
// merged, and removing an id a second time returns false.
TEST_F(WidgetInputTest, ListenersAddedTwiceRunTwiceAndRemovingOneLeavesOne) {
    int extra = 0;
    ListenerId first = button->onClick().AddListener([&] { ++extra; });
    button->onClick().AddListener([&] { ++extra; });
    button->Click();
    EXPECT_EQ(extra, 2);
    EXPECT_TRUE(button->onClick().RemoveListener(first));
    EXPECT_FALSE(button->onClick().RemoveListener(first));
    button->Click();
    EXPECT_EQ(extra, 3);

    // A listener owned by an object stops with it.
    GameObject* owner = GameObject::Create("Owner");
    button->onClick().AddListener(owner, [&] { extra += 100; });
    GameObject::Destroy(owner);
    Frames(1);
    button->Click();
    // Only the remaining plain listener adds 1; had the owned one run, this would be 104.
    EXPECT_EQ(extra, 4);
    // Left are the fixture's click counter and the second listener added above.
    EXPECT_EQ(button->onClick().listenerCount(), 2u);
}

/// What a touch at the button's centre reaches once the cover is set up.
struct CoverCase {
    const char* name;
    bool coverRaycastTarget;
    /// The cover's group: -1 none, 0 blocksRaycasts off, 1 blocksRaycasts on.
    int coverGroup;
    /// The cover lies on a canvas of its own with this sorting order (or on the button's canvas,
    /// after the button, when 0).
    int coverCanvasOrder;
    // Also decides the expected Raycast result: when false, the cover itself must be the widget
    // hit.
    bool clickReachesButton;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class HitRuleTest : public WidgetInputTest, public ::testing::WithParamInterface<CoverCase> {};

// Puts a full-screen cover over or under the button and checks which one gets the press. The
// optional group sits on the cover's parent, so its blocksRaycasts setting has to reach the cover
// through the hierarchy.
TEST_P(HitRuleTest, FrontMostWidgetThatReceivesTouchesTakesThePress) {
    const CoverCase& c = GetParam();
    RectTransform* parent = canvasRect;
    if (c.coverCanvasOrder != 0) {
        parent = RectTransform::Create("Overlay");
        parent->gameObject()->AddComponent<Canvas>()->SetSortingOrder(c.coverCanvasOrder);
    }
    RectTransform* panel = RectTransform::Create("Panel", parent);
    panel->Stretch();
    if (c.coverGroup >= 0) {
        panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.coverGroup == 1);
    }
    UiImage* cover = Box("Dimmer", panel, {540, 960}, {1080, 1920});
    cover->SetRaycastTarget(c.coverRaycastTarget);

    Down({540, 500});
    // True in every case, since either the cover or the button is under the finger.
    EXPECT_EQ(EventSystem::IsPointerOverUi(), true);
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(0), true);
    EXPECT_EQ(EventSystem::Raycast({540, 500}) == cover, !c.clickReachesButton);
    Up();
    EXPECT_EQ(clicks, c.clickReachesButton ? 1 : 0);

    // Away from the button only the cover can be hit.
    Down({100, 1800});
    // No group (-1) and a blocking group (1) both leave the cover touchable. The canvas order does
    // not matter here, as no other widget competes at this point.
    bool coverTakesTouches = c.coverRaycastTarget && c.coverGroup != 0;
    EXPECT_EQ(EventSystem::IsPointerOverUi(), coverTakesTouches);
    Up();
}

INSTANTIATE_TEST_SUITE_P(
    Cover, HitRuleTest,
    ::testing::Values(CoverCase{"later sibling in front", true, -1, 0, false},
                      CoverCase{"cover not a raycast target", false, -1, 0, true},
                      CoverCase{"group blocks touches", true, 1, 0, false},
                      CoverCase{"group lets touches through", true, 0, 0, true},
                      CoverCase{"canvas in front", true, -1, 5, false},
                      CoverCase{"canvas behind", true, -1, -5, true},
                      CoverCase{"canvas in front lets touches through", true, 0, 5, true}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in parameter names, so the spaces
        // have to go.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The button must not hold on to a destroyed graphic. It reports null once the image is gone, then
// picks up the new image and gives it the tint of its current state, here disabled, without
// another SetInteractable call.
TEST_F(WidgetInputTest, TheTintGoesToTheGraphicTheButtonHasNow) {
    button->SetInteractable(false);
    Frames(1);
    GameObject* object = button->gameObject();
    GameObject::Destroy(object->GetComponent<UiImage>());
    Frames(1);
    EXPECT_EQ(button->targetGraphic(), nullptr);
    UiImage* replacement = object->AddComponent<UiImage>();
    Frames(1);
    EXPECT_EQ(button->targetGraphic(), replacement);
    EXPECT_EQ(replacement->tint(), button->disabledColor)
        << "the graphic added after the first one was gone";
}

TEST_F(WidgetInputTest, NonInteractableGroupKeepsBlockingButIgnoresPresses) {
    CanvasGroup* group = button->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(button->targetGraphic()->tint(), button->disabledColor);
    Tap({540, 500});
    EXPECT_EQ(clicks, 0);
    // The button is still found by the hit test, so the touch does not fall through to something
    // behind it.
    EXPECT_EQ(engine.ui().ButtonAt({540, 500}), button);
    EXPECT_TRUE(EventSystem::IsPointerOverUi()) << "the finger's last frame";
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUi()) << "no finger down";
}

// The content hangs from the viewport's top edge, so at rest it spans y -900 to 600 and the
// entry's centre is at -900 + 1400 = 500. The content's anchored y is the distance scrolled, from
// 0 to 1500 - 600 = 900.
class ScrollTest : public WidgetInputTest {
protected:
    ScrollTest() {
        // A 600-high viewport at the canvas's bottom holding a 1500-high list of two buttons.
        RectTransform* viewport = RectTransform::Create("List", canvasRect);
        viewport->Place({0, 0}, {0, 0}, {1080, 600});
        viewport->gameObject()->AddComponent<UiImage>();
        scroll = viewport->gameObject()->AddComponent<ScrollRect>();
        content = RectTransform::Create("Content", viewport);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1500});
        scroll->SetContent(content);
        // Without inertia the content stops where the finger leaves it, so positions can be
        // checked exactly; the glide and wheel tests switch it on again.
        scroll->inertia = false;
        entry = ButtonBox("Entry", content, {540, 1400});
        entry->onClick().AddListener([this] { ++entryClicks; });
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* entry = nullptr;
    int entryClicks = 0;
};

TEST_F(ScrollTest, DragMovesTheContentWithinItsLimitsAndCancelsTheEntryPress) {
    // The entry's centre is 1400 up the content, whose top is at the viewport's top (600).
    Down({540, 500});
    EXPECT_TRUE(entry->pressed());
    // The content follows the finger one to one, and once this becomes a drag the entry loses its
    // press, so the release does not click.
    Move({540, 700});
    EXPECT_FALSE(entry->pressed());
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
    Up();
    EXPECT_EQ(entryClicks, 0);

    // Up by 2000: held where the content's bottom meets the viewport's (900 above the start).
    Down({540, 100});
    // Continues from 200: 490 more gives 690, and the next 510 would give 1200, which is held at
    // 900. The press has to start inside the viewport, but the moves may leave it.
    Move({540, 590});
    Move({540, 1100});
    EXPECT_NEAR(content->anchoredPosition().y, 900, 1e-3f);
    Up();

    // Down past the start: the top stays at the viewport's top.
    Down({540, 590});
    // From 900 this goes back 580 to 320, and the next move would pass 0.
    Move({540, 10});
    Move({540, -1500});
    Up();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);

    // A tap that does not move clicks the entry.
    Tap({540, 500});
    EXPECT_EQ(entryClicks, 1);
}

// At this offset the entry spans y 650 to 750, wholly outside the viewport, so neither a tap nor a
// direct lookup may find it.
TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedAndTakesNoTouches) {
    content->SetAnchoredY(200); // the entry's centre now sits at 700, above the 600-high viewport
    Frames(1);
    Tap({540, 700});
    EXPECT_EQ(entryClicks, 0);
    EXPECT_EQ(engine.ui().ButtonAt({540, 700}), nullptr);

    DrawList list;
    canvas->Draw(list);
    int clipped = 0;
    for (const DrawItem& item : list.items) {
        // The items are a variant, so the generic lambda is compiled for each kind, and each kind
        // needs an optional clip member.
        std::visit(
            [&](const auto& drawn) {
                if (drawn.clip) {
                    ++clipped;
                    EXPECT_EQ(*drawn.clip, Rect(0, 0, 1080, 600));
                }
            },
            item);
    }
    // The entry is listed with a clip although none of it is visible.
    EXPECT_GT(clipped, 0) << "the list's entries carry the viewport";
    EXPECT_LT(clipped, static_cast<int>(list.items.size())) << "the viewport itself is not clipped";
}

// Positive velocity moves the content up. The final speed is compared with exactly 0, so the glide
// has to come to a real stop, and within the scroll limit.
TEST_F(ScrollTest, GlidesAfterAReleaseAndSlowsDown) {
    scroll->inertia = true;
    Down({540, 100});
    Move({540, 130});
    Move({540, 160});
    Up();
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity(), 0);
    Frames(10);
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, released);
    float speed = scroll->velocity();
    Frames(10);
    EXPECT_LT(scroll->velocity(), speed);
    Frames(600);
    EXPECT_EQ(scroll->velocity(), 0);
    EXPECT_LE(content->anchoredPosition().y, 900 + 1e-3f);
}

TEST_F(ScrollTest, TheWheelOverTheListGlidesAboutItsDistancePerNotchAndElsewhereDoesNothing) {
    scroll->inertia = true;
    // Two turns toward the player within one frame add up: down the list by two notches.
    Input::InjectWheel({540, 300}, -1);
    Input::InjectWheel({540, 300}, -1);
    Frames(1);
    EXPECT_GT(scroll->velocity(), 0);
    Frames(600);
    EXPECT_EQ(scroll->velocity(), 0);
    // The glide covers the distance only approximately, hence the tolerance of 15. Negative turns
    // increase the offset, so the later +1 takes one of the two notches back.
    EXPECT_NEAR(content->anchoredPosition().y, 2 * scroll->wheelDistance, 15);
    Input::InjectWheel({540, 300}, 1);
    Frames(600);
    float rest = content->anchoredPosition().y;
    EXPECT_NEAR(rest, scroll->wheelDistance, 15);

    Input::InjectWheel({540, 1500}, -3); // above the list
    Frames(60);
    // An exact comparison: a turn outside the viewport must not move the content at all.
    EXPECT_EQ(content->anchoredPosition().y, rest);
    Input::InjectWheel({540, 300}, 20); // far past the top: held there
    Frames(600);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

TEST_F(WidgetInputTest, SliderFollowsTheFingerAndReportsChanges) {
    RectTransform* track = RectTransform::Create("Volume", canvasRect);
    track->Place({0, 0}, {140, 1500}, {800, 60});
    track->gameObject()->AddComponent<UiImage>();
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fill = RectTransform::Create("Fill", track);
    fill->Stretch();
    slider->SetFillRect(fill);
    std::vector<float> seen;
    slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });

    // The track runs from x 140 to 940, so the value is (340 - 140) / 800 = 0.25; later 740 gives
    // 0.75, and 2000 is clamped to 1.
    Down({340, 1530});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    Move({740, 1600}); // off the track's height: the drag goes on
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Move({2000, 1530});
    EXPECT_EQ(slider->value(), 1);
    Up();
    // One report for each change, 0.25, 0.75 and 1; the release adds none.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_NEAR(fill->canvasRect().width, 800, 1e-3f);

    // Setting the value from code also resizes the fill, to 0.5 x 800 = 400, and sends the fourth
    // report.
    slider->SetValue(0.5f);
    EXPECT_NEAR(fill->canvasRect().width, 400, 1e-3f);
    slider->SetValue(0.5f);
    EXPECT_EQ(seen.size(), 4u) << "no report when the value stays";
}

} // namespace
} // namespace pc::test
