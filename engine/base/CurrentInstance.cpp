/*
 * Ends the process through abort, so stack destructors and atexit handlers do not run.
 */
#include "engine/base/CurrentInstance.h"

#include <cstdio>
#include <cstdlib>

namespace pc {

void NoEngineRunning() {
    std::fprintf(stderr, "No Engine is running: create a pc::Engine before using the scene.\n");
    std::abort();
}

} // namespace pc
