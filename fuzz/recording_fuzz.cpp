// Input recordings, as `--replay FILE` reads them. Whatever the text, the reader gives the run
// and its events or says what is wrong; what it read, written again, reads back the same.
//
// Most mutations would die at the end line's checksum, so an input whose last line is an end
// line gets the checksum of what it holds before the reader sees it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <xxhash.h>

#include "FuzzSupport.h"
#include "app/InputRecordingFormat.h"

namespace {

using fuzz::Require;

std::string Checksum(std::string_view text) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(XXH3_64bits(text.data(), text.size())));
    return hex;
}

/// The text with its end line's checksum made right, when it ends with an end line.
std::string WithValidChecksum(std::string text) {
    if (text.size() < 2 || text.back() != '\n') {
        return text;
    }
    const size_t lineStart = text.rfind('\n', text.size() - 2) + 1;
    const size_t endWord = text.find(" end ", lineStart);
    if (endWord == std::string::npos || text.size() - 1 - (endWord + 5) != 16) {
        return text;
    }
    text.replace(endWord + 5, 16, Checksum(std::string_view(text).substr(0, lineStart)));
    return text;
}

std::string Write(const pc::Recording& recording) {
    std::string text = pc::FormatRecordingHeader(recording.run);
    for (const pc::RecordedEvent& event : recording.events) {
        text += pc::FormatRecordedEvent(event);
    }
    return text + pc::FormatRecordingEnd(recording.endFrame, XXH3_64bits(text.data(), text.size()));
}

bool SameInput(const pc::InjectedInput& a, const pc::InjectedInput& b) {
    return a.kind == b.kind && a.id == b.id && a.point == b.point && a.notches == b.notches;
}

bool SameRecording(const pc::Recording& a, const pc::Recording& b) {
    const pc::RecordedRun& x = a.run;
    const pc::RecordedRun& y = b.run;
    if (x.contentHash != y.contentHash || x.seed != y.seed || x.dt != y.dt ||
        x.startScene != y.startScene || x.sdk.ads != y.sdk.ads ||
        x.sdk.remoteConfig != y.sdk.remoteConfig || x.sdk.socialNever != y.sdk.socialNever ||
        x.sdk.reviewFail != y.sdk.reviewFail || a.endFrame != b.endFrame ||
        a.events.size() != b.events.size()) {
        return false;
    }
    for (size_t i = 0; i < a.events.size(); ++i) {
        const pc::RecordedEvent& e = a.events[i];
        const pc::RecordedEvent& f = b.events[i];
        if (e.frame != f.frame || e.input.has_value() != f.input.has_value() ||
            (e.input ? !SameInput(*e.input, *f.input) : e.delta != f.delta)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text =
        WithValidChecksum(std::string(reinterpret_cast<const char*>(data), size));
    const pc::ParsedRecording parsed = pc::ParseRecording(text);
    if (!parsed.ok()) {
        return 0;
    }
    const pc::ParsedRecording again = pc::ParseRecording(Write(parsed.recording));
    Require(again.ok() && SameRecording(again.recording, parsed.recording));
    return 0;
}
