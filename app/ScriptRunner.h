#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/ScriptParser.h"

namespace pc {

/// Plays a parsed script against the running engine, frame by frame: before each frame it
/// carries out the actions that take no time (dump, expect, a satisfied until) and feeds the
/// input of the frame's action.
class ScriptRunner {
public:
    enum class Status { NeedsFrame, Finished, Failed };

    ScriptRunner(std::vector<ScriptAction> actions, double frameDelta);

    /// Runs the script up to the point where a frame must pass.
    Status Advance();
    /// Why the script failed, naming its line.
    const std::string& failure() const { return failure_; }
    /// What `shot FILE` calls: writes the last frame to the file, false when it cannot. Without
    /// one, `shot` fails.
    void SetScreenshotWriter(std::function<bool(const std::string&)> writer) {
        screenshotWriter_ = std::move(writer);
    }

private:
    /// Where the current action stands after a handler ran.
    enum class Step { Done, NeedsFrame, Failed };

    /// Runs the current action's handler.
    Step Run(const ScriptAction& action);
    // One handler per command. Each is called again every frame until it is done; step_ counts
    // the frames it has taken.
    Step Wait(const ScriptAction& action);
    Step FingerDown(const ScriptAction& action, int finger);
    Step FingerUp(const ScriptAction& action, int finger);
    Step Move(const ScriptAction& action);
    Step Tap(const ScriptAction& action);
    Step Press(const ScriptAction& action);
    Step Key(const ScriptAction& action);
    Step KeyChange(const ScriptAction& action, bool down);
    Step Until(const ScriptAction& action);
    Step Dump(const ScriptAction& action);
    Step Shot(const ScriptAction& action);
    Step Expect(const ScriptAction& action);

    /// Finds where an action taps: fills the screen point, or says why there is none.
    using PointFinder = std::string (ScriptRunner::*)(const ScriptAction&, glm::vec2&) const;
    /// Finger 0 down at the point found one frame, up the next.
    Step TapThrough(const ScriptAction& action, PointFinder find);
    Step Fail(const ScriptAction& action, const std::string& why);
    void Next();
    double Now() const;
    /// The action's screen point now (a rug point placed through the live camera), or false when
    /// a rug point has no rug on screen.
    bool ScreenPoint(const ScriptAction& action, glm::vec2& point) const;
    /// The screen point of a tap (a rug point placed through the live camera), or why there is
    /// none.
    std::string FindTapPoint(const ScriptAction& action, glm::vec2& point) const;
    /// The screen point that taps the button at the action's path, or why it cannot be pressed.
    std::string FindPressPoint(const ScriptAction& action, glm::vec2& point) const;

    std::vector<ScriptAction> actions_;
    double frameDelta_;
    size_t index_ = 0;
    /// Frames the current action has taken so far.
    int step_ = 0;
    double deadline_ = 0;
    int moveFrames_ = 0;
    glm::vec2 moveFrom_{0};
    glm::vec2 moveTo_{0};
    std::array<bool, 2> fingerDown_{};
    std::array<glm::vec2, 2> fingerAt_{};
    std::string failure_;
    std::function<bool(const std::string&)> screenshotWriter_;
};

} // namespace pc
