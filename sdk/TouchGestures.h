#pragma once

namespace pc {

class SdkJournal;

/// The touch-gesture package's switch for gestures that start over interface elements: off
/// (the starting state) means such gestures are not reported.
class TouchGestures {
public:
    explicit TouchGestures(SdkJournal& journal) : journal_(journal) {}

    void SetGesturesOverUi(bool on);
    bool gesturesOverUi() const { return on_; }

private:
    SdkJournal& journal_;
    bool on_ = false;
};

} // namespace pc
