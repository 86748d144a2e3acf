// Remote-configuration values as `--remote-config KEY=VALUE` takes them (the input holds one or
// more, split at NUL bytes). Whatever the text, the command line takes each value or refuses it,
// and a run with the values it took can be recorded and replayed: the recording's header gives
// back the same configuration.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <xxhash.h>

#include "FuzzSupport.h"
#include "app/CommandLine.h"
#include "app/InputRecordingFormat.h"

using fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    while (true) {
        const size_t nul = text.find('\0');
        args.emplace_back("--remote-config");
        args.emplace_back(text.substr(0, nul));
        if (nul == std::string_view::npos) {
            break;
        }
        text.remove_prefix(nul + 1);
    }
    const pc::ParsedCommandLine parsed = pc::ParseCommandLine(args);
    if (!parsed.ok()) {
        return 0;
    }
    Require(!parsed.options.sdk.remoteConfig.empty());

    pc::RecordedRun run;
    run.sdk = parsed.options.sdk;
    const std::string header = pc::FormatRecordingHeader(run);
    const pc::ParsedRecording replayed = pc::ParseRecording(
        header + pc::FormatRecordingEnd(0, XXH3_64bits(header.data(), header.size())));
    Require(replayed.ok() && replayed.recording.run.sdk.remoteConfig == run.sdk.remoteConfig);
    return 0;
}
