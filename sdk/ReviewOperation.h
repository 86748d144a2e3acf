#pragma once

#include <cstdint>
#include <optional>

namespace pc {

enum class ReviewErrorCode { NoError, InternalError };

/// "NoError" or "InternalError".
const char* ReviewErrorName(ReviewErrorCode code);

/// What a granted request hands to the launch of the flow.
struct ReviewInfo {
    int64_t requestNumber = 0;
};

/// A request or launch of the review flow, completing some frames after it was made. The
/// service completes it; callers poll isDone (a routine waits Until it).
class ReviewOperation {
public:
    bool isDone() const { return done_; }
    /// NoError until done, then the outcome.
    ReviewErrorCode error() const { return error_; }
    /// The review info of a granted request; empty for launches and failures.
    const std::optional<ReviewInfo>& reviewInfo() const { return info_; }

    void Complete(ReviewErrorCode error, std::optional<ReviewInfo> info);

private:
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info_;
};

} // namespace pc
