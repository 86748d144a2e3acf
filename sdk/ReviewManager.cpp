#include "sdk/ReviewManager.h"

#include "sdk/StoreReview.h"

namespace pc {

std::shared_ptr<const ReviewOperation> ReviewManager::RequestReviewFlow() {
    return service_->Request();
}

std::shared_ptr<const ReviewOperation> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
    return service_->Launch(info);
}

} // namespace pc
