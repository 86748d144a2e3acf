#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace pc {

class GameObject;

/// The bot's finger. Stage players queue gestures; before each frame the hand carries out what
/// the queue asks of that frame through the input a player gives: finger 0 down, moved and up at
/// screen points, and buttons tapped at their on-screen rectangles.
class AutoplayHand {
public:
    /// Where the finger goes, worked out when the gesture runs (the camera may have moved);
    /// nothing while there is no such point yet (the gesture waits for one).
    using Target = std::function<std::optional<glm::vec2>()>;
    using Condition = std::function<bool()>;
    using ObjectFinder = std::function<GameObject*()>;

    explicit AutoplayHand(double frameDelta) : frameDelta_(frameDelta) {}
    AutoplayHand(const AutoplayHand&) = delete;
    AutoplayHand& operator=(const AutoplayHand&) = delete;

    /// Taps the button at the object path (as a scripted `press` names it) once it can be
    /// pressed: active, interactable and the first to receive a touch at its centre.
    void Press(std::string path);
    /// Taps the button of the object found, once it can be pressed.
    void PressObject(ObjectFinder find);
    void Down(Target at);
    /// Drags the finger from where it is to the target in `seconds`.
    void Move(Target to, double seconds);
    void Up();
    void Wait(double seconds);
    void WaitUntil(Condition condition);

    /// Nothing is queued and nothing is under way.
    bool idle() const { return gestures_.empty(); }
    /// Drops what is queued and lifts the finger if it is down.
    void Clear();
    /// Carries out the queue up to the point where a frame must pass.
    void Feed();

private:
    enum class Kind { Press, Down, Move, Up, Wait, Until };
    struct Gesture {
        Kind kind = Kind::Wait;
        Target target;
        ObjectFinder find;
        Condition condition;
        double seconds = 0;
    };
    Gesture& Queue(Kind kind);
    /// Runs the front gesture's frame; true when it is finished.
    bool Run(Gesture& gesture);
    bool RunPress(Gesture& gesture);
    bool RunMove(Gesture& gesture);

    double frameDelta_;
    std::deque<Gesture> gestures_;
    /// Frames the front gesture has taken.
    int step_ = 0;
    double deadline_ = 0;
    int moveFrames_ = 0;
    glm::vec2 moveFrom_{0};
    bool down_ = false;
    glm::vec2 at_{0};
};

/// The screen point that taps the object's button now, or nothing when it cannot be pressed.
std::optional<glm::vec2> PressPoint(GameObject& object);

/// The one active object along the path, or null when none or several lie along it.
GameObject* FindOneAlongPath(const std::string& path);

} // namespace pc
