#pragma once

#include <cstdint>
#include <memory>

#include "sdk/ReviewManager.h"
#include "sdk/ReviewOperation.h"

namespace pc {

class SdkJournal;
class SdkScheduler;

/// The local store review service: requests are granted (or end with InternalError when told
/// so on the command line) and launches end without error; no prompt is shown.
class StoreReview {
public:
    static constexpr int kRequestFrames = 3;
    static constexpr int kLaunchFrames = 3;

    StoreReview(bool requestsFail, SdkScheduler& scheduler, SdkJournal& journal);

    ReviewManager CreateManager();
    /// How many review flows were launched to their end.
    int launches() const { return launches_; }

private:
    friend class ReviewManager;
    std::shared_ptr<const ReviewOperation> Request();
    std::shared_ptr<const ReviewOperation> Launch(const ReviewInfo& info);

    bool requestsFail_;
    SdkScheduler& scheduler_;
    SdkJournal& journal_;
    int64_t requests_ = 0;
    int launches_ = 0;
};

} // namespace pc
