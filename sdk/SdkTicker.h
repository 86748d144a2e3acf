#pragma once

#include "engine/scene/Component.h"

namespace pc {

class SdkServices;

/// Steps the run's SdkServices once a frame, from the Update pass. It does nothing once its
/// services are no longer the live ones.
class SdkTicker : public Component {
public:
    explicit SdkTicker(SdkServices& services) : services_(&services) {}

protected:
    void Update() override;

private:
    SdkServices* services_;
};

} // namespace pc
