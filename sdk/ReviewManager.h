#pragma once

#include <memory>

#include "sdk/ReviewOperation.h"

namespace pc {

class StoreReview;

/// A handle on the store's review service that requests and launches review flows. It must not
/// outlive the service (the run's SdkServices).
class ReviewManager {
public:
    explicit ReviewManager(StoreReview& service) : service_(&service) {}
    /// Asks whether a review prompt may be shown; completes StoreReview::kRequestFrames later.
    std::shared_ptr<const ReviewOperation> RequestFlow();
    /// Shows the prompt of a granted request; completes StoreReview::kLaunchFrames later.
    std::shared_ptr<const ReviewOperation> LaunchFlow(const ReviewInfo& info);

private:
    StoreReview* service_;
};

} // namespace pc
