#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace pc {

/// Debug lines are for tools that read the log file (the store's saves, say): they go to the file
/// alone, neither captured nor printed.
enum class LogLevel { Debug, Info, Warning, Error };

/// "debug", "info", "warning" or "error".
std::string_view LogLevelName(LogLevel level);

/// One captured log line, stamped with the frame it was written in.
struct LogLine {
    int64_t frame = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// The engine's log. Every line but a debug one is captured in memory (tests and the state dump
/// read it) and unless echo is off printed to stderr; once a file is open every line is written
/// to it, reaching the file before Write returns.
class Log {
public:
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string text);

    /// Lines captured since start or the last ClearCapture (oldest first).
    static const std::vector<LogLine>& Lines();
    /// How many lines were dropped because the capture was full.
    static int64_t DroppedLines();
    static void ClearCapture();
    /// True if a captured line of that level contains the text.
    static bool Contains(std::string_view text, LogLevel level);

    static void SetEcho(bool echo);
    /// Called with every line as it is written, dropped from the capture or not; one listener at
    /// a time, an empty one removes it.
    using Listener = std::function<void(const LogLine&)>;
    static void SetListener(Listener listener);
    /// Writes the log to `path` from now on, starting with the lines captured so far; a file
    /// already there is kept as `path` + ".1" (replacing the one before). Why it cannot be
    /// opened, or nothing.
    static std::optional<std::string> OpenFile(const std::filesystem::path& path);
    /// Closes the log file, if one is open.
    static void CloseFile();
    /// The frame number stamped on lines written from now on (the engine sets it every frame).
    static void SetFrame(int64_t frame);

    /// The capture keeps at most this many lines; later ones are counted, not stored.
    static constexpr size_t kCaptureLimit = 200000;
};

} // namespace pc
