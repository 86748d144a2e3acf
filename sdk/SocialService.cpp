/*
 * Moves from idle to initialising to initialised, with the last step taken by a scheduler
 * callback, and counts activations only in the final state.
 */
#include "sdk/SocialService.h"

#include "engine/base/Log.h"
#include "sdk/SdkJournal.h"
#include "sdk/SdkScheduler.h"

namespace pc {

namespace {

constexpr const char* kService = "social";

} // namespace

SocialService::SocialService(bool neverInitialize, SdkScheduler& scheduler, SdkJournal& journal)
    : neverInitialize_(neverInitialize), scheduler_(scheduler), journal_(journal) {}

void SocialService::Init(std::function<void()> onInitComplete,
                         std::function<void(bool)> onHideGame) {
    journal_.Record(kService, "Init");
    // The flag is never reset, so a second Init is refused even after completion, and its
    // callbacks are dropped.
    if (initializing_) {
        Log::Warning("SocialService::Init: already initialising; ignored");
        return;
    }
    initializing_ = true;
    onHideGame_ = std::move(onHideGame);
    // The service stays initialising for good here, and onInitComplete is dropped uncalled.
    if (neverInitialize_) {
        return;
    }
    scheduler_.After(kInitSeconds, [this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback runs, so that the callback itself can already call ActivateApp.
        initialized_ = true;
        journal_.Record(kService, "callback init complete");
        if (onInitComplete) {
            onInitComplete();
        }
    });
}

void SocialService::ActivateApp() {
    journal_.Record(kService, "ActivateApp");
    if (!initialized_) {
        Log::Error(kNotInitialisedLog);
        return;
    }
    ++activations_;
}

} // namespace pc
