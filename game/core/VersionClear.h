#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace pc {

/// Wipes the saved data when the build's version code differs from the stored one, before the
/// first frame, then stores the build's code.
class VersionClear : public Component {
public:
    /// The build's version code; any other stored code (or none, unless this is "1.0.1")
    /// deletes every saved key.
    std::string curVersionCode = "1.0.1";

protected:
    void Awake() override;
};

} // namespace pc
