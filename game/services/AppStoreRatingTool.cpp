/*
 * Runs the store's review flow as a coroutine in two steps: the first requests a review, and the
 * second launches the prompt with the review info the first returned. The waiting happens in
 * `StoreReviewWait`, so `PullUpRatingWindow` can return before the outcome is known.
 */
#include "game/services/AppStoreRatingTool.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "sdk/Sdk.h"
#include "sdk/StoreReview.h"

namespace pc {

AppStoreRatingTool* AppStoreRatingTool::Instance() {
    if (!instance_) {
        instance_ = GameObject::Create("AppStoreRatingTool")->AddComponent<AppStoreRatingTool>();
    }
    return instance_.Get();
}

void AppStoreRatingTool::Awake() {
    if (!instance_) {
        // Registers a component that was not made through `Instance()`, so later calls find it
        // instead of making another.
        instance_ = this;
    }
    GameObject::DontDestroyOnLoad(gameObject());
}

void AppStoreRatingTool::PullUpRatingWindow() {
    StartCoroutine(StoreReviewWait());
    Log::Info(kPullUpLog);
}

Routine AppStoreRatingTool::StoreReviewWait() {
    ReviewManager manager = Sdk::Review().CreateManager();
    std::shared_ptr<const ReviewOperation> request = manager.RequestFlow();
    // The frame's shared pointers keep the operations alive; the conditions hold plain
    // pointers, because GCC 12 releases captures of a co_awaited temporary twice.
    co_await Until([operation = request.get()] { return operation->isDone(); });
    // `reviewInfo()` is dereferenced below, so a request without it ends here even if it reports
    // no error.
    if (request->error() != ReviewErrorCode::NoError || !request->reviewInfo()) {
        Log::Error(kRequestFailedLog, ReviewErrorName(request->error()));
        co_return;
    }
    std::shared_ptr<const ReviewOperation> launch = manager.LaunchFlow(*request->reviewInfo());
    co_await Until([operation = launch.get()] { return operation->isDone(); });
    if (launch->error() == ReviewErrorCode::NoError) {
        Log::Info(kReviewOverLog);
    }
}

} // namespace pc
