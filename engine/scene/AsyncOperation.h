#pragma once

namespace pc {

/// The progress of an asynchronous scene load. Progress stops at 0.9 while
/// allowSceneActivation is false; once it is true the scene activates at the end of a frame and
/// the operation is done (progress 1).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// The load could not start (an unknown scene); it is done without activating anything.
    bool failed() const { return failed_; }

    bool allowSceneActivation = true;

private:
    friend class SceneSystem;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

} // namespace pc
