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

protected:
    void Awake() override;

private:
    Routine StoreReviewWait();

    static inline Ref<AppStoreRatingTool> instance_;
};

} // namespace pc
