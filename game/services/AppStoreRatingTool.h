#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace pc {

/// Asks the store's in-app review service for its rating prompt. Made on first use on a
/// persistent object "AppStoreRatingTool".
class AppStoreRatingTool : public Component {
public:
    /// The live instance, made if there is none (never null).
    static AppStoreRatingTool* Instance();

    /// Starts one review request and, when granted, its prompt.
    void PullUpRatingWindow();

    /// Logged as a request starts, when the prompt has been shown, and (with the error code)
    /// when the request failed.
    static constexpr const char* kPullUpLog = "Pull Up Rating Window";
    static constexpr const char* kReviewOverLog = "open review over !";
    static constexpr const char* kRequestFailedLog = "requestFlowOperation:{}";

protected:
    void Awake() override;

private:
    Routine StoreReviewWait();

    static inline Ref<AppStoreRatingTool> instance_;
};

} // namespace pc
