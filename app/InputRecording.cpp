/*
 * Records a run's input to a file and plays such a file back at the same frames. Both sides
 * install a tap in the engine's input: one callback sees each injection, the other runs in the
 * input step of a frame. The recorder collects events until a frame takes them and then writes
 * them out; the replayer injects the stored events in that same step and refuses others. The taps
 * point to these objects, so the engine has to outlive them.
 */
#include "app/InputRecording.h"

#include <iterator>

#include <fmt/format.h>
#include <xxhash.h>

#include "app/ContentManifest.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace pc {

ParsedRecording LoadRecording(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ParsedRecording parsed;
    if (!in.is_open() || in.bad()) {
        parsed.error = fmt::format("recording {} cannot be read", path);
        return parsed;
    }
    parsed = ParseRecording(text);
    // The parser does not know the file, so its error and its note get the path put in front here.
    if (!parsed.ok()) {
        parsed.error = fmt::format("recording {} {}", path, parsed.error);
    }
    if (!parsed.note.empty()) {
        parsed.note = fmt::format("Recording {} {}", path, parsed.note);
    }
    return parsed;
}

std::optional<std::string> FindRecordedContentFault(const std::string& path,
                                                    const Recording& recording,
                                                    const std::filesystem::path& contentFolder) {
    std::optional<uint64_t> hash = ContentManifestHash(contentFolder);
    // An unreadable manifest gives no hash and is refused like a different one, as a match cannot
    // be shown.
    if (hash && *hash == recording.run.contentHash) {
        return std::nullopt;
    }
    return fmt::format("recording {} was made with other content (content {:016x}; the content "
                       "folder {} is {}); replay it with the content it was recorded with",
                       path, recording.run.contentHash, contentFolder.string(),
                       hash ? fmt::format("{:016x}", *hash) : "unreadable");
}

// Recording

void InputRecorder::HashDeleter::operator()(XXH3_state_s* state) const {
    XXH3_freeState(state);
}

std::unique_ptr<InputRecorder> InputRecorder::Start(const std::string& path, const RecordedRun& run,
                                                    Engine& engine, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = fmt::format("recording {} cannot be written", path);
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it. The tap captures `this`, so
    // the recorder needs the fixed address that the heap gives it.
    std::unique_ptr<InputRecorder> recorder(new InputRecorder(std::move(out), run.dt, engine));
    recorder->Write(FormatRecordingHeader(run));
    recorder->Flush();
    return recorder;
}

InputRecorder::InputRecorder(std::ofstream out, double dt, Engine& engine)
    : out_(std::move(out)), hash_(XXH3_createState()), delta_(dt), engine_(engine) {
    // The hash state has to be reset before its first update, which is the header written by
    // Start.
    XXH3_64bits_reset(hash_.get());
    InputTap tap;
    // An injection between frames (or during one) is taken by the next frame's input step; it is
    // written once that step has run, so input no frame took (as a run stops) is left out.
    tap.injected = [this](const InjectedInput& input) {
        // The frame count still names the last frame begun, so input injected after frame 9 is
        // noted for frame 10. Returning true lets the injection through.
        untaken_ += FormatRecordedEvent({engine_.time().frameCount + 1, input});
        return true;
    };
    tap.sampling = [this] {
        Write(untaken_);
        untaken_.clear();
        const TimeState& time = engine_.time();
        // Writes a line for a changed delta only; `delta_` starts as the header's value, so a run
        // with a constant step has no such lines. An event without input marks the change.
        if (time.unscaledDeltaTime != delta_) {
            delta_ = time.unscaledDeltaTime;
            Write(FormatRecordedEvent({time.frameCount, std::nullopt, delta_}));
        }
        Flush();
    };
    engine_.input().SetTap(std::move(tap));
}

InputRecorder::~InputRecorder() {
    // The callbacks hold `this`, so they have to be removed before the recorder is gone.
    engine_.input().SetTap({});
}

void InputRecorder::Write(const std::string& text) {
    // Hash and file text grow together here, so the checksum covers the header and all event
    // lines.
    XXH3_64bits_update(hash_.get(), text.data(), text.size());
    pending_ += text;
}

void InputRecorder::Flush() {
    if (pending_.empty()) {
        return;
    }
    out_ << pending_ << std::flush;
    pending_.clear();
}

bool InputRecorder::Finish() {
    // The end line bypasses Write because it carries the digest and cannot be part of it. Events
    // still in `untaken_` are dropped, since no frame took them.
    out_ << pending_
         << FormatRecordingEnd(engine_.time().frameCount, XXH3_64bits_digest(hash_.get()));
    // Closing flushes the stream and can itself fail, so the state is tested afterwards.
    out_.close();
    return !out_.fail();
}

// Replay

InputReplayer::InputReplayer(Recording recording, Engine& engine)
    : recording_(std::move(recording)), engine_(engine), delta_(recording_.run.dt) {
    InputTap tap;
    // `feeding_` is true only while Feed runs, so injections from elsewhere are turned away.
    tap.injected = [this](const InjectedInput&) { return feeding_; };
    tap.sampling = [this] { Feed(); };
    engine_.input().SetTap(std::move(tap));
}

InputReplayer::~InputReplayer() {
    engine_.input().SetTap({});
}

// Meant to be called before the frame it is for, hence the + 1: with a change recorded for frame
// 10, the call after frame 9 already returns the new delta. It has its own cursor because it
// passes over the events at another moment than Feed. Both cursors only move forward and rely on
// events in frame order.
double InputReplayer::NextDelta() {
    int64_t frame = engine_.time().frameCount + 1;
    const std::vector<RecordedEvent>& events = recording_.events;
    for (; nextDelta_ < events.size() && events[nextDelta_].frame <= frame; ++nextDelta_) {
        if (!events[nextDelta_].input) {
            delta_ = events[nextDelta_].delta;
        }
    }
    return delta_;
}

bool InputReplayer::Finished() const {
    return engine_.time().frameCount >= recording_.endFrame;
}

void InputReplayer::Feed() {
    // Runs inside the input step, where the count already names the current frame, so nothing is
    // added, just as the recorder's sampling callback uses it.
    int64_t frame = engine_.time().frameCount;
    const std::vector<RecordedEvent>& events = recording_.events;
    // Has to be set before the first injection, as these calls pass through the tap as well and
    // would be refused by it.
    feeding_ = true;
    for (; nextInput_ < events.size() && events[nextInput_].frame <= frame; ++nextInput_) {
        if (!events[nextInput_].input) {
            continue;
        }
        const InjectedInput& input = *events[nextInput_].input;
        switch (input.kind) {
        case InjectedInput::Kind::FingerDown:
            Input::InjectFingerDown(input.id, input.point);
            break;
        case InjectedInput::Kind::FingerMove:
            Input::InjectFingerMove(input.id, input.point);
            break;
        case InjectedInput::Kind::FingerUp:
            Input::InjectFingerUp(input.id);
            break;
        case InjectedInput::Kind::KeyDown:
        case InjectedInput::Kind::KeyUp:
            // For key events the id holds the key code; for finger events it is the finger's id.
            Input::InjectKey(static_cast<KeyCode>(input.id),
                             input.kind == InjectedInput::Kind::KeyDown);
            break;
        case InjectedInput::Kind::Wheel:
            Input::InjectWheel(input.point, input.notches);
            break;
        }
    }
    feeding_ = false;
}

} // namespace pc
