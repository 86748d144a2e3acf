#pragma once

namespace pc {

/// The touch-gesture package's switch for gestures that start over interface elements, as the
/// game sees it. The package's stand-in implements it.
class GestureUiSwitch {
public:
    virtual ~GestureUiSwitch() = default;
    /// On: gestures that start on an interface element are reported too.
    virtual void SetUiCompatibility(bool value) = 0;
};

} // namespace pc
