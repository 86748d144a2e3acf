#include "engine/base/Log.h"

#include <cstdio>

namespace pc {

namespace {

struct LogState {
    std::vector<LogLine> lines;
    int64_t dropped = 0;
    int64_t frame = 0;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string text) {
    LogState& state = State();
    if (state.echo) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), text.c_str());
    }
    if (state.lines.size() >= kCaptureLimit) {
        ++state.dropped;
        return;
    }
    state.lines.push_back({state.frame, level, std::move(text)});
}

const std::vector<LogLine>& Log::Lines() {
    return State().lines;
}

int64_t Log::DroppedLines() {
    return State().dropped;
}

void Log::ClearCapture() {
    State().lines.clear();
    State().dropped = 0;
}

bool Log::Contains(std::string_view text, LogLevel level) {
    for (const LogLine& line : State().lines) {
        if (line.level == level && line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

void Log::SetFrame(int64_t frame) {
    State().frame = frame;
}

} // namespace pc
