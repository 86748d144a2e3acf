/*
 * Forwards both steps of the review flow to the StoreReview it points at, whose private Request
 * and Launch it reaches as a friend.
 */
#include "sdk/ReviewManager.h"

#include "sdk/StoreReview.h"

namespace pc {

std::shared_ptr<const ReviewOperation> ReviewManager::RequestFlow() {
    return service_->Request();
}

std::shared_ptr<const ReviewOperation> ReviewManager::LaunchFlow(const ReviewInfo& info) {
    return service_->Launch(info);
}

} // namespace pc
