#include "game/finishing/GrassPlane.h"

#include "engine/base/Log.h"

namespace pc {

void GrassPlane::CloseGrassShadow() {
    Log::Info("GrassPlane.CloseGrassShadow");
}

} // namespace pc
