/*
 * Sends a log line to up to four places in a fixed order: stderr, the open file, the listener and
 * the in-memory capture. All calls share one LogState, and Write stamps a line with the frame last
 * given to SetFrame. Debug lines leave Write early and can reach only the file. OpenFile replays
 * the capture into the new file, so debug lines and dropped lines from before it are absent there.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace pc {

namespace {

struct LogState {
    std::vector<LogLine> lines;
    int64_t dropped = 0;
    int64_t frame = 0;
    bool echo = true;
    std::ofstream file;
    Log::Listener listener;
};

/// A line of the log file: the frame, the level and the text.
void WriteToFile(std::ofstream& file, const LogLine& line) {
    file << fmt::format("{} [{}] {}\n", line.frame, LogLevelName(line.level), line.text)
         << std::flush;
}

// Built on first use, so a line logged while other static objects are still being set up finds a
// ready state.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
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
    if (level == LogLevel::Debug) {
        if (state.file.is_open()) {
            WriteToFile(state.file, {state.frame, level, std::move(text)});
        }
        return;
    }
    if (state.echo) {
        // The name is passed as a C string, which works because LogLevelName returns views of
        // whole string literals.
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), text.c_str());
    }
    LogLine line{state.frame, level, std::move(text)};
    if (state.file.is_open()) {
        WriteToFile(state.file, line);
    }
    if (state.listener) {
        state.listener(line);
    }
    // Checked last, so a line too late for the capture has already reached the file and the
    // listener.
    if (state.lines.size() >= kCaptureLimit) {
        ++state.dropped;
        return;
    }
    state.lines.push_back(std::move(line));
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

void Log::SetListener(Listener listener) {
    State().listener = std::move(listener);
}

std::optional<std::string> Log::OpenFile(const std::filesystem::path& path) {
    LogState& state = State();
    CloseFile();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        std::filesystem::path previous = path;
        previous += ".1";
        std::filesystem::rename(path, previous, error);
        // Giving up here leaves no file open, since the previous stream was closed above; lines
        // then go to the other places only.
        if (error) {
            return fmt::format("the previous log '{}' cannot be kept as '{}': {}", path.string(),
                               previous.string(), error.message());
        }
    }
    state.file.open(path, std::ios::binary | std::ios::trunc);
    if (!state.file.is_open()) {
        return fmt::format("the log file '{}' cannot be written", path.string());
    }
    for (const LogLine& line : state.lines) {
        WriteToFile(state.file, line);
    }
    return std::nullopt;
}

void Log::CloseFile() {
    // Assigning a fresh stream closes the old file and also clears any error flags it had.
    State().file = std::ofstream();
}

void Log::SetFrame(int64_t frame) {
    State().frame = frame;
}

} // namespace pc
