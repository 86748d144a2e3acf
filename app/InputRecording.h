#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/InputRecordingFormat.h"

struct XXH3_state_s;

namespace pc {

class Engine;

/// The recording in a file, or why it cannot be replayed (a message that names the file).
ParsedRecording LoadRecording(const std::string& path);

/// Why the recording cannot be replayed on the content in the folder (a message that names the
/// file), or nothing when it was recorded with that content.
std::optional<std::string> FindRecordedContentFault(const std::string& path,
                                                    const Recording& recording,
                                                    const std::filesystem::path& contentFolder);

/// Writes a run's input to a file as it comes in, through the input's tap: every injection with
/// the frame whose input step takes it, and the frame delta whenever it changes. Each frame's
/// lines reach the file at once in its input step, so a run killed at any moment leaves a
/// recording cut at a frame's end, which replays up to there.
class InputRecorder {
public:
    /// Writes the header; nothing (with `error` set) when the file cannot be written.
    static std::unique_ptr<InputRecorder> Start(const std::string& path, const RecordedRun& run,
                                                Engine& engine, std::string& error);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Writes the end line after the engine's last frame; false when the file could not be
    /// written whole.
    bool Finish();

private:
    struct HashDeleter {
        void operator()(XXH3_state_s* state) const;
    };

    InputRecorder(std::ofstream out, double dt, Engine& engine);
    void Write(const std::string& text);
    /// Hands the lines written since the last flush to the file.
    void Flush();

    std::ofstream out_;
    /// The events injected since the last input step, waiting for the next one to take them.
    std::string untaken_;
    std::unique_ptr<XXH3_state_s, HashDeleter> hash_;
    /// The lines of the frame being recorded, not yet in the file.
    std::string pending_;
    double delta_;
    Engine& engine_;
};

/// Feeds a recording's input back through the same injection scripted sessions use, at the
/// frames it was recorded at, and shuts out every other injection (the window's, the script's).
class InputReplayer {
public:
    InputReplayer(Recording recording, Engine& engine);
    ~InputReplayer();
    InputReplayer(const InputReplayer&) = delete;
    InputReplayer& operator=(const InputReplayer&) = delete;

    /// The delta to step the next frame by.
    double NextDelta();
    /// True once the engine has run every frame the recorded run ran.
    bool Finished() const;

private:
    void Feed();

    Recording recording_;
    Engine& engine_;
    /// The next input event to feed, and the next delta change to look at.
    size_t nextInput_ = 0;
    size_t nextDelta_ = 0;
    double delta_;
    bool feeding_ = false;
};

} // namespace pc
