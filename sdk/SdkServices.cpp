/*
 * Builds the services of a run around one shared scheduler and journal, makes them reachable
 * through Sdk and creates the persistent object whose ticker drives Update. The destructor undoes
 * this by destroying the ticker object, if it still exists, and clearing the installed pointer.
 */
#include "sdk/SdkServices.h"

#include <cassert>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "sdk/Sdk.h"
#include "sdk/SdkTicker.h"

namespace pc {

SdkServices::SdkServices(const SdkSettings& settings)
    : settings_(settings), ads_(settings.ads, settings.seed, scheduler_, journal_),
      analytics_(settings.remoteConfig, scheduler_, journal_), attribution_(journal_),
      social_(settings.socialNever, scheduler_, journal_),
      review_(settings.reviewFail, scheduler_, journal_), haptics_(journal_), gestures_(journal_) {
    assert(Engine::TryCurrent() != nullptr && "create the Engine before SdkServices");
    Sdk::Install(this);
    GameObject* ticker = GameObject::Create("SdkServices");
    GameObject::DontDestroyOnLoad(ticker);
    ticker->AddComponent<SdkTicker>(*this);
    ticker_ = ticker;
}

SdkServices::~SdkServices() {
    if (GameObject* ticker = ticker_.Get()) {
        GameObject::Destroy(ticker);
    }
    Sdk::Install(nullptr);
}

void SdkServices::Update() {
    // Due callbacks run first, so the ad network's update in the same frame already sees their
    // effects.
    scheduler_.Deliver();
    ads_.Update();
}

} // namespace pc
