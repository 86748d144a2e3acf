/*
 * Turns review errors into text and stores an operation's outcome for callers that poll it.
 */
#include "sdk/ReviewOperation.h"

namespace pc {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::InternalError:
        return "InternalError";
    }
    // Reached only by a value outside the enumerators, which is reported as an internal error.
    return "InternalError";
}

void ReviewOperation::Complete(ReviewErrorCode error, std::optional<ReviewInfo> info) {
    done_ = true;
    error_ = error;
    info_ = std::move(info);
}

} // namespace pc
