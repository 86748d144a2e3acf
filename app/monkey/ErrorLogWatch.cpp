/*
 * Keeps the first unexpected error line by way of a log listener that is set for as long as the
 * object lives.
 */
#include "app/monkey/ErrorLogWatch.h"

#include <algorithm>

namespace pc {

ErrorLogWatch::ErrorLogWatch(std::vector<std::string> expected) : expected_(std::move(expected)) {
    Log::SetListener([this](const LogLine& line) {
        if (line.level == LogLevel::Error && !firstError_ &&
            std::ranges::find(expected_, line.text) == expected_.end()) {
            firstError_ = line;
        }
    });
}

ErrorLogWatch::~ErrorLogWatch() {
    // The listener holds this, so it must go before the members are destroyed.
    Log::SetListener({});
}

} // namespace pc
