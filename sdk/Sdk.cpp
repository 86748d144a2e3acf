/*
 * Keeps one process-wide pointer to the live SdkServices and resolves the named accessors through
 * it. SdkServices installs itself when constructed and clears the pointer when destroyed. The
 * accessors go through Services(), which aborts when nothing is installed, while TryServices()
 * lets a caller test first.
 */
#include "sdk/Sdk.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "sdk/SdkServices.h"

namespace pc {

namespace {

SdkServices* current = nullptr;

} // namespace

void Sdk::Install(SdkServices* services) {
    // Null is accepted at any time so that a destructor can clear the slot; a new services object
    // needs the slot empty.
    assert((services == nullptr || current == nullptr) &&
           "only one SdkServices may live at a time");
    current = services;
}

SdkServices* Sdk::TryServices() {
    return current;
}

SdkServices& Sdk::Services() {
    if (current == nullptr) {
        std::fprintf(stderr, "No SdkServices is alive: create a pc::SdkServices after the Engine "
                             "before using Sdk.\n");
        std::abort();
    }
    return *current;
}

AdNetwork& Sdk::Ads() {
    return Services().ads();
}

AnalyticsService& Sdk::Analytics() {
    return Services().analytics();
}

AttributionService& Sdk::Attribution() {
    return Services().attribution();
}

SocialService& Sdk::Social() {
    return Services().social();
}

StoreReview& Sdk::Review() {
    return Services().review();
}

HapticsService& Sdk::Haptics() {
    return Services().haptics();
}

TouchGestures& Sdk::Gestures() {
    return Services().gestures();
}

} // namespace pc
