/*
 * Feeds mouse, Ctrl and touch-screen events to the object under test, steps the engine one frame,
 * and compares the fingers that Input then reports with an expected list. Each check depends on
 * the frames before it, because the same finger goes from began to moved or stationary and then to
 * ended as frames pass. Some frames are therefore stepped only to move past a phase, with their
 * result dropped.
 */
#include "engine/platform/DesktopTouches.h"
#include "common/EngineTest.h"
#include "engine/input/Input.h"

namespace pc::test {
namespace {

struct Seen {
    int fingerId;
    TouchPhase phase;
    glm::vec2 position;

    // Positions compare exactly, without a tolerance, and the order of the fingers in a list
    // counts too.
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
        return out << "finger " << s.fingerId << " phase " << static_cast<int>(s.phase) << " at ("
                   << s.position.x << ", " << s.position.y << ")";
    }
};

class DesktopTouchesTest : public EngineTest {
protected:
    // Events must be sent before this call: it runs one frame and then copies what Input holds, so
    // calling it twice gives two different frames.
    std::vector<Seen> NextFrame() {
        Frames(1);
        std::vector<Seen> seen;
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            seen.push_back({t.fingerId, t.phase, t.position});
        }
        return seen;
    }

    DesktopTouches touches;
};

TEST_F(DesktopTouchesTest, TheMouseIsAFingerOnlyWhileItsButtonIsHeld) {
    touches.MouseMove({10, 10});
    EXPECT_EQ(NextFrame(), std::vector<Seen>{});
    touches.MouseDown({100, 200}, false);
    EXPECT_EQ(NextFrame(), (std::vector<Seen>{{0, TouchPhase::Began, {100, 200}}}));
    touches.MouseMove({150, 200});
    EXPECT_EQ(NextFrame(), (std::vector<Seen>{{0, TouchPhase::Moved, {150, 200}}}));
    touches.MouseUp();
    EXPECT_EQ(NextFrame(), (std::vector<Seen>{{0, TouchPhase::Ended, {150, 200}}}));
    touches.MouseMove({300, 300});
    // The ended phase lasted one frame; moving with the button up starts no new finger.
    EXPECT_EQ(NextFrame(), std::vector<Seen>{});
}

TEST_F(DesktopTouchesTest, CtrlAddsASecondFingerMirroredThroughTheScreenCentre) {
    touches.MouseDown({440, 860}, false);
    // Uses up the began phase, so finger 0 is stationary in the next check.
    NextFrame();
    touches.CtrlChanged(true);
    // The second finger is the mouse reflected through (540, 960): 2 * 540 - 440 = 640 and 2 * 960
    // - 860 = 1060.
    EXPECT_EQ(NextFrame(), (std::vector<Seen>{{0, TouchPhase::Stationary, {440, 860}},
                                              {1, TouchPhase::Began, {640, 1060}}}));
    // Dragging apart from the centre spreads the two fingers: a pinch.
    touches.MouseMove({340, 760});
    EXPECT_EQ(NextFrame(), (std::vector<Seen>{{0, TouchPhase::Moved, {340, 760}},
                                              {1, TouchPhase::Moved, {740, 1160}}}));
    touches.CtrlChanged(false);
    EXPECT_EQ(NextFrame(), (std::vector<Seen>{{0, TouchPhase::Stationary, {340, 760}},
                                              {1, TouchPhase::Ended, {740, 1160}}}));
    // Ctrl held at the press puts both down at once; the button lifts both.
    touches.MouseUp();
    // Steps past the frame in which the lift is reported, before the next press.
    NextFrame();
    touches.MouseDown({540, 960}, true);
    EXPECT_EQ(NextFrame().size(), 2u);
    touches.MouseUp();
    // A press at the exact centre is its own mirror image, so both fingers share one position.
    EXPECT_EQ(NextFrame(), (std::vector<Seen>{{0, TouchPhase::Ended, {540, 960}},
                                              {1, TouchPhase::Ended, {540, 960}}}));
    EXPECT_FALSE(Log::Contains("Input", LogLevel::Error));
}

TEST_F(DesktopTouchesTest, TouchScreenFingersTakeTheLowestFreeIds) {
    touches.TouchDown(7001, {100, 100});
    touches.TouchDown(7002, {200, 200});
    touches.CtrlChanged(true); // without the mouse button, Ctrl adds nothing
    EXPECT_EQ(NextFrame(), (std::vector<Seen>{{0, TouchPhase::Began, {100, 100}},
                                              {1, TouchPhase::Began, {200, 200}}}));
    touches.TouchUp(7001);
    NextFrame();
    touches.TouchDown(7003, {300, 300});
    touches.TouchMove(7002, {250, 250});
    // Id 0, freed by 7001, goes to 7003, yet finger 1 is listed first because it was already down:
    // position in the list doesn't follow the id.
    EXPECT_EQ(NextFrame(), (std::vector<Seen>{{1, TouchPhase::Moved, {250, 250}},
                                              {0, TouchPhase::Began, {300, 300}}}));
    // The mouse joins with the next free id.
    touches.MouseDown({400, 400}, false);
    EXPECT_EQ(NextFrame().back(), (Seen{2, TouchPhase::Began, {400, 400}}));
}

} // namespace
} // namespace pc::test
