#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace pc {

/// Listens to the log while it lives and keeps the first error-level line written, apart from
/// the errors the game is meant to log for input it was given (exactly those texts).
class ErrorLogWatch {
public:
    explicit ErrorLogWatch(std::vector<std::string> expected);
    ~ErrorLogWatch();
    ErrorLogWatch(const ErrorLogWatch&) = delete;
    ErrorLogWatch& operator=(const ErrorLogWatch&) = delete;

    const std::optional<LogLine>& firstError() const { return firstError_; }

private:
    std::vector<std::string> expected_;
    std::optional<LogLine> firstError_;
};

} // namespace pc
