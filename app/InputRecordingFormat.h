#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"
#include "sdk/SdkSettings.h"

namespace pc {

/// The first line of every recording; the number is the format's version.
inline constexpr std::string_view kRecordingMagic = "pilecraft recording";
inline constexpr int kRecordingVersion = 1;

/// What shapes a run besides its input: the content it ran on and the options that steer it.
struct RecordedRun {
    /// ContentManifestHash of the content folder.
    uint64_t contentHash = 0;
    uint64_t seed = 0;
    /// The frame delta the run started with.
    double dt = 1.0 / 60.0;
    std::optional<std::string> startScene;
    /// The service stand-ins' behaviour (their seed is the run's seed).
    SdkSettings sdk;
};

/// One line of a recording's events, taking effect at the input step of frame `frame` (the
/// first frame is 1).
struct RecordedEvent {
    int64_t frame = 0;
    /// The input injected for the frame; unset for a change of the frame delta.
    std::optional<InjectedInput> input;
    /// The frame delta from this frame on (when `input` is unset).
    double delta = 0;
};

struct Recording {
    RecordedRun run;
    /// In the order they were injected; frames never go back.
    std::vector<RecordedEvent> events;
    /// The run ended after this many frames.
    int64_t endFrame = 0;
};

/// The header lines, up to and including the line that starts the events.
std::string FormatRecordingHeader(const RecordedRun& run);
/// One event line; empty for an injection that names no key (the input drops those).
std::string FormatRecordedEvent(const RecordedEvent& event);
/// The last line: the frame the run ended after and the checksum of everything before the line.
std::string FormatRecordingEnd(int64_t endFrame, uint64_t checksum);

/// What a recording holds, or why it cannot be replayed.
struct ParsedRecording {
    Recording recording;
    /// Says what the text is ("is not a recording ...", "is damaged at line N: ..."), to follow
    /// the file's name.
    std::string error;
    /// For a recording cut short (its run was killed, say), which is replayed as far as it goes:
    /// says so, to follow the file's name and go to the log.
    std::string note;
    bool ok() const { return error.empty(); }
};

ParsedRecording ParseRecording(std::string_view text);

} // namespace pc
