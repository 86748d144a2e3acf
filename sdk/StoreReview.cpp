/*
 * Answers review requests and launches with operations that the scheduler completes some frames
 * later. Each call journals itself, returns an unfinished operation at once and leaves a callback
 * that journals the outcome and then completes it.
 */
#include "sdk/StoreReview.h"

#include <fmt/format.h>

#include "sdk/SdkJournal.h"
#include "sdk/SdkScheduler.h"

namespace pc {

namespace {

constexpr const char* kService = "review";

} // namespace

StoreReview::StoreReview(bool requestsFail, SdkScheduler& scheduler, SdkJournal& journal)
    : requestsFail_(requestsFail), scheduler_(scheduler), journal_(journal) {}

ReviewManager StoreReview::CreateManager() {
    journal_.Record(kService, "CreateManager");
    return ReviewManager(*this);
}

std::shared_ptr<const ReviewOperation> StoreReview::Request() {
    journal_.Record(kService, "RequestFlow");
    auto operation = std::make_shared<ReviewOperation>();
    // Taken now rather than in the callback, so overlapping requests keep their own numbers; the
    // first is 1.
    int64_t number = ++requests_;
    // The callback shares ownership of the operation, so it can complete even if the caller
    // dropped its pointer. A request made in frame 10 completes in frame 13 at the earliest.
    scheduler_.AfterFrames(kRequestFrames, [this, operation, number] {
        ReviewErrorCode error =
            requestsFail_ ? ReviewErrorCode::InternalError : ReviewErrorCode::NoError;
        journal_.Record(kService, fmt::format("request completed {}", ReviewErrorName(error)));
        operation->Complete(error,
                            requestsFail_ ? std::nullopt : std::optional(ReviewInfo{number}));
    });
    return operation;
}

std::shared_ptr<const ReviewOperation> StoreReview::Launch(const ReviewInfo& info) {
    journal_.Record(kService, fmt::format("LaunchFlow {}", info.requestNumber));
    auto operation = std::make_shared<ReviewOperation>();
    scheduler_.AfterFrames(kLaunchFrames, [this, operation] {
        // Counted on completion, so a launch still waiting is not included.
        ++launches_;
        journal_.Record(kService, "launch completed NoError");
        operation->Complete(ReviewErrorCode::NoError, std::nullopt);
    });
    return operation;
}

} // namespace pc
