/*
 * Passes the frame update on, comparing pointers before dereferencing services_, which may already
 * be destroyed.
 */
#include "sdk/SdkTicker.h"

#include "sdk/Sdk.h"
#include "sdk/SdkServices.h"

namespace pc {

void SdkTicker::Update() {
    if (Sdk::TryServices() == services_) {
        services_->Update();
    }
}

} // namespace pc
