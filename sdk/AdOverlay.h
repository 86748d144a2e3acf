#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace pc {

class Text;

/// A full-screen ad on screen: a dark panel over everything with a title, a countdown of real
/// seconds (it runs while the game's time scale is 0) and a close button "btn_closeAd". It only
/// notes what happens; the ad network reads it and reports the callbacks.
class AdOverlay : public Component {
public:
    /// Sorting order of the overlay's canvas: above every canvas of the game.
    static constexpr int kSortingOrder = 32000;

    /// A new persistent overlay counting down `seconds`.
    static AdOverlay* Open(const std::string& title, double seconds);

    /// Real seconds left; 0 or less once the ad has run to its end.
    double remaining() const { return remaining_; }
    bool finished() const { return remaining_ <= 0; }
    /// The close button was pressed.
    bool closed() const { return closed_; }
    /// Presses on the ad itself (not the close button) not yet taken.
    int TakeClicks();

    /// What the close button does; also for tests and scripts that skip the finger.
    void Close() { closed_ = true; }

protected:
    void Update() override;

private:
    void ShowCountdown();

    Ref<Text> countdown_;
    double remaining_ = 0;
    bool closed_ = false;
    int clicks_ = 0;
};

} // namespace pc
