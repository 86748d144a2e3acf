/*
 * Turns a recorded run into lines of text and reads such text back. The text is a version line,
 * header fields as "key value", the line "events", one line per event, and an end line whose
 * checksum covers the bytes before it. ParseRecording cuts the text at newlines and passes header
 * lines to ReadHeaderLine and event lines to ReadEventLine, which both answer with a problem or an
 * empty string. The writers and readers share the two name tables, so a word changed there changes
 * on both sides. Text that stops before its end line is still accepted, with a note from CutShort.
 */
#include "app/InputRecordingFormat.h"

#include <charconv>
#include <cmath>
#include <map>

#include <fmt/format.h>
#include <xxhash.h>

#include "engine/input/Input.h"

namespace pc {

namespace {

using Kind = InjectedInput::Kind;

// Used in both directions: FormatRecordingHeader looks a mode up with at(), which throws for a
// mode without an entry, and ReadHeaderLine scans the names for the mode.
const std::map<AdFillMode, std::string_view>& AdModeNames() {
    static const std::map<AdFillMode, std::string_view> names = {{AdFillMode::Fill, "fill"},
                                                                 {AdFillMode::NoFill, "nofill"},
                                                                 {AdFillMode::Fail, "fail"},
                                                                 {AdFillMode::Off, "off"}};
    return names;
}

// A new kind needs an entry here and a case in the switches of ReadEventLine and
// FormatRecordedEvent; without the entry at() throws while writing.
const std::map<Kind, std::string_view>& KindNames() {
    static const std::map<Kind, std::string_view> names = {
        {Kind::FingerDown, "down"}, {Kind::FingerMove, "move"}, {Kind::FingerUp, "up"},
        {Kind::KeyDown, "keydown"}, {Kind::KeyUp, "keyup"},     {Kind::Wheel, "wheel"}};
    return names;
}

// Splits at every single space and keeps empty words, so "5  up" gives "5", "" and "up" and is
// then refused as an event. The words are views into the line's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    // The comparison includes the size so that a trailing space, or an empty line, still yields a
    // last empty word.
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Succeeds only when the whole text is one number in range: "12x", " 12" and "+12" all fail. The
// value may already be overwritten when this returns false. The base matters for integers alone.
template <typename T>
bool Read(std::string_view text, T& value, int base = 10) {
    const char* end = text.data() + text.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>) {
        (void)base;
        result = std::from_chars(text.data(), end, value);
        // from_chars accepts "inf" and "nan" as floating-point numbers, but neither can serve as a
        // delta or a coordinate.
        if (result.ec == std::errc() && !std::isfinite(value)) {
            return false;
        }
    } else {
        result = std::from_chars(text.data(), end, value, base);
    }
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

/// Reads the header's fields into the run; the problem with the line, or empty.
std::string ReadHeaderLine(std::string_view line, RecordedRun& run) {
    // Only the first space separates, so a value may hold spaces itself: "scene My Level" gives
    // the value "My Level".
    size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return fmt::format("'{}' is no header field", line);
    }
    std::string_view key = line.substr(0, space);
    std::string_view value = line.substr(space + 1);
    if (key == "content") {
        // The length is checked as well because Read alone would take "ff"; the writer pads the
        // hash with zeros to 16 digits.
        return value.size() == 16 && Read(value, run.contentHash, 16)
                   ? ""
                   : "the content is not named by 16 hex digits";
    }
    if (key == "seed") {
        return Read(value, run.seed) ? "" : "the seed is not a whole number";
    }
    if (key == "dt") {
        return Read(value, run.dt) && run.dt > 0 && run.dt <= 1
                   ? ""
                   : "the frame delta is not seconds above 0 and at most 1";
    }
    if (key == "scene") {
        run.startScene = std::string(value);
        return value.empty() ? "the scene has no name" : "";
    }
    if (key == "ads") {
        for (const auto& [mode, name] : AdModeNames()) {
            if (name == value) {
                run.sdk.ads = mode;
                return "";
            }
        }
        return "the ad mode is none of fill, nofill, fail and off";
    }
    if (key == "remote-config") {
        // Splits at the first equals sign, so "a=b=c" sets "a" to "b=c". The value may be empty,
        // the key may not.
        size_t equals = value.find('=');
        if (equals == std::string_view::npos || equals == 0) {
            return "the remote configuration value is not KEY=VALUE";
        }
        // A key that appears twice keeps its last value.
        run.sdk.remoteConfig[std::string(value.substr(0, equals))] =
            std::string(value.substr(equals + 1));
        return "";
    }
    if (key == "social" && value == "never") {
        run.sdk.socialNever = true;
        return "";
    }
    if (key == "review" && value == "fail") {
        run.sdk.reviewFail = true;
        return "";
    }
    return fmt::format("'{}' is no header field", line);
}

/// Reads an event line (the end line aside); the problem with it, or empty.
std::string ReadEventLine(const std::vector<std::string_view>& words, RecordedEvent& event) {
    // The caller must pass at least two words; with fewer, this index and the subtraction below
    // would go out of range.
    std::string_view verb = words[1];
    size_t arguments = words.size() - 2;
    if (verb == "delta") {
        // The count is tested first, so words[2] is read only when it exists. Unlike the header's
        // dt, a delta may be 0.
        return arguments == 1 && Read(words[2], event.delta) && event.delta >= 0
                   ? ""
                   : "a delta is 'FRAME delta SECONDS'";
    }
    for (const auto& [kind, name] : KindNames()) {
        if (name != verb) {
            continue;
        }
        // Setting the input is what marks the event as something other than a delta change. It
        // happens before the arguments are read, so a refused line leaves the event half filled.
        InjectedInput& input = event.input.emplace(InjectedInput{kind});
        switch (kind) {
        case Kind::FingerDown:
        case Kind::FingerMove:
            return arguments == 3 && Read(words[2], input.id) && Read(words[3], input.point.x) &&
                           Read(words[4], input.point.y)
                       ? ""
                       : fmt::format("a finger's {} is 'FRAME {} FINGER X Y'", verb, verb);
        case Kind::FingerUp:
            return arguments == 1 && Read(words[2], input.id)
                       ? ""
                       : "a finger's up is 'FRAME up FINGER'";
        case Kind::KeyDown:
        case Kind::KeyUp: {
            std::optional<KeyCode> key;
            // A wrong number of arguments and an unknown key name both leave the key unset, and so
            // share one message.
            if (arguments == 1) {
                key = Input::ParseKeyCode(words[2]);
            }
            // A key's code travels in the same id field as a finger's number; FormatRecordedEvent
            // casts it back.
            input.id = key ? static_cast<int>(*key) : 0;
            return key ? ""
                       : fmt::format("a key's change is 'FRAME {} KEY' with a key's name", verb);
        }
        case Kind::Wheel:
            return arguments == 3 && Read(words[2], input.point.x) &&
                           Read(words[3], input.point.y) && Read(words[4], input.notches)
                       ? ""
                       : "a wheel turn is 'FRAME wheel X Y NOTCHES'";
        }
    }
    return fmt::format("'{}' is no event", verb);
}

// A recording whose run was stopped before it could write its end line: it runs up to its last
// event's frame. halfLine is the number of a last line cut short (dropped), or 0.
ParsedRecording CutShort(ParsedRecording parsed, size_t halfLine) {
    const std::vector<RecordedEvent>& events = parsed.recording.events;
    parsed.recording.endFrame = events.empty() ? 0 : events.back().frame;
    parsed.note = fmt::format(
        "was cut short (the run that wrote it did not finish){}; it is "
        "replayed up to its last event, frame {}",
        halfLine == 0 ? std::string()
                      : fmt::format(": dropped its last line, {}, written only in part", halfLine),
        parsed.recording.endFrame);
    return parsed;
}

std::string Damaged(size_t lineNumber, std::string_view why) {
    return fmt::format("is damaged at line {}: {}", lineNumber, why);
}

} // namespace

// The hash is padded to 16 digits, so 255 becomes 00000000000000ff, as ReadHeaderLine demands. The
// plain {} prints dt with the fewest digits that read back as the same double, which keeps a
// replay's steps identical.
std::string FormatRecordingHeader(const RecordedRun& run) {
    std::string text = fmt::format("{} {}\ncontent {:016x}\nseed {}\ndt {}\n", kRecordingMagic,
                                   kRecordingVersion, run.contentHash, run.seed, run.dt);
    if (run.startScene) {
        text += fmt::format("scene {}\n", *run.startScene);
    }
    text += fmt::format("ads {}\n", AdModeNames().at(run.sdk.ads));
    for (const auto& [key, value] : run.sdk.remoteConfig) {
        text += fmt::format("remote-config {}={}\n", key, value);
    }
    if (run.sdk.socialNever) {
        text += "social never\n";
    }
    if (run.sdk.reviewFail) {
        text += "review fail\n";
    }
    return text + "events\n";
}

std::string FormatRecordedEvent(const RecordedEvent& event) {
    // An event without input is a delta change: frame 12 with delta 0.02 becomes "12 delta 0.02".
    if (!event.input) {
        return fmt::format("{} delta {}\n", event.frame, event.delta);
    }
    const InjectedInput& input = *event.input;
    std::string_view verb = KindNames().at(input.kind);
    switch (input.kind) {
    case Kind::FingerDown:
    case Kind::FingerMove:
        return fmt::format("{} {} {} {} {}\n", event.frame, verb, input.id, input.point.x,
                           input.point.y);
    case Kind::FingerUp:
        return fmt::format("{} {} {}\n", event.frame, verb, input.id);
    case Kind::KeyDown:
    case Kind::KeyUp: {
        std::string_view name = KeyCodeName(static_cast<KeyCode>(input.id));
        return name.empty() ? "" : fmt::format("{} {} {}\n", event.frame, verb, name);
    }
    case Kind::Wheel:
        return fmt::format("{} {} {} {} {}\n", event.frame, verb, input.point.x, input.point.y,
                           input.notches);
    }
    return "";
}

// The caller computes the checksum. It must be XXH3_64bits over all the text before this line, the
// preceding newline included, since ParseRecording compares against exactly that.
std::string FormatRecordingEnd(int64_t endFrame, uint64_t checksum) {
    return fmt::format("{} end {:016x}\n", endFrame, checksum);
}

// Stops at the first problem, leaving whatever was read so far in the recording, so ok() must be
// checked before using it.
ParsedRecording ParseRecording(std::string_view text) {
    ParsedRecording parsed;
    Recording& recording = parsed.recording;
    std::string magic = fmt::format("{} ", kRecordingMagic);
    size_t firstEnd = text.find('\n');
    std::string_view first = text.substr(0, firstEnd);
    if (first.substr(0, magic.size()) != magic) {
        parsed.error = fmt::format("is not a recording (it does not start with '{}')", magic);
        return parsed;
    }
    int version = 0;
    // The version is settled before any other line is read, so another format is refused by its
    // number instead of being reported as damage.
    if (!Read(first.substr(magic.size()), version) || version != kRecordingVersion) {
        parsed.error =
            fmt::format("is a recording of format version {}; this program reads version {}",
                        first.substr(magic.size()), kRecordingVersion);
        return parsed;
    }

    bool inEvents = false;
    bool content = false;
    size_t lineNumber = 1;
    // Without any newline firstEnd is npos and adding 1 wraps to 0; the condition then keeps the
    // loop from reading the first line again as a header field.
    for (size_t start = firstEnd + 1; firstEnd != std::string_view::npos && start < text.size();) {
        ++lineNumber;
        size_t end = text.find('\n', start);
        // A line without its newline may lack characters even if it parses: "12 up 1" could be the
        // start of "12 up 10". Among the events it is dropped; in the header there is nothing to
        // replay yet.
        if (end == std::string_view::npos) {
            if (!inEvents) {
                parsed.error = Damaged(lineNumber, "the line is cut short");
                return parsed;
            }
            return CutShort(std::move(parsed), lineNumber);
        }
        std::string_view line = text.substr(start, end - start);
        size_t lineStart = start;
        start = end + 1;
        if (!inEvents) {
            if (line == "events") {
                // The content is the one required field; the others keep RecordedRun's defaults
                // when absent.
                if (!content) {
                    parsed.error = Damaged(lineNumber, "the header does not name the content");
                    return parsed;
                }
                inEvents = true;
                continue;
            }
            content = content || line.substr(0, 8) == "content ";
            std::string problem = ReadHeaderLine(line, recording.run);
            if (!problem.empty()) {
                parsed.error = Damaged(lineNumber, problem);
                return parsed;
            }
            continue;
        }
        std::vector<std::string_view> words = Words(line);
        int64_t frame = 0;
        // A run may end before its first frame; no event comes before it.
        bool isEnd = words.size() >= 2 && words[1] == "end";
        if (words.size() < 2 || !Read(words[0], frame) || frame < (isEnd ? 0 : 1)) {
            parsed.error = Damaged(lineNumber, "an event line starts with a frame, 1 or more");
            return parsed;
        }
        // Equal frames are fine, as one frame can have several events. The end line passes this
        // test too, so a run cannot end before its last event.
        if (!recording.events.empty() && frame < recording.events.back().frame) {
            parsed.error = Damaged(lineNumber, "its frame is before the line above's");
            return parsed;
        }
        if (isEnd) {
            uint64_t checksum = 0;
            if (words.size() != 3 || words[2].size() != 16 || !Read(words[2], checksum, 16)) {
                parsed.error = Damaged(lineNumber, "the end line is 'FRAME end CHECKSUM'");
                return parsed;
            }
            // Hashes up to lineStart, kept from before start moved on, so the end line itself is
            // left out.
            if (XXH3_64bits(text.data(), lineStart) != checksum) {
                parsed.error = "is damaged: what it holds does not match its checksum";
                return parsed;
            }
            // start is already past the end line's newline, so it equals the size when nothing
            // follows.
            if (start != text.size()) {
                parsed.error = Damaged(lineNumber + 1, "there is text after the end line");
                return parsed;
            }
            recording.endFrame = frame;
            return parsed;
        }
        RecordedEvent& event = recording.events.emplace_back();
        event.frame = frame;
        std::string problem = ReadEventLine(words, event);
        if (!problem.empty()) {
            parsed.error = Damaged(lineNumber, problem);
            return parsed;
        }
    }
    if (!inEvents) {
        parsed.error = "is damaged: it ends in its header";
        return parsed;
    }
    // The text stopped cleanly between two lines, so no event is dropped.
    return CutShort(std::move(parsed), 0);
}

} // namespace pc
