#include "game/finishing/KnifeCutController.h"

#include "engine/base/Log.h"

namespace pc {

void KnifeCutController::KnifeCutStart() {
    Log::Info("KnifeCutController.KnifeCutStart");
}

} // namespace pc
