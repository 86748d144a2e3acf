/*
 * Turns the argument list into an Options value or a single error message, and holds the help
 * text. Flags that stand alone are matched directly in ParseCommandLine; flags that take a value
 * are looked up in a table of setters, which check the text and store it. A setter answers with an
 * empty string on success and otherwise with what it expected, which the parser puts behind the
 * flag and its value. Parsing ends at the first problem, so the options may then be partly filled.
 * Conflicts between options are looked for after the loop, so the order of the arguments does not
 * matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>

namespace pc {

namespace {

// Succeeds when from_chars consumes the whole text: "12x" yields 12 but stops before the x, so ptr
// differs from end and nothing is returned. Empty text, a leading space, a leading plus and a
// value outside the range of T fail as well.
template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

using ValueSetter = std::function<std::string(Options&, const std::string&)>;

/// Stores the value as it is in `field`; an empty one is refused with `expects`.
ValueSetter NonEmptyText(std::optional<std::string> Options::*field, const char* expects) {
    // The pointer to member lets one lambda body serve all the plain text options. The `expects`
    // pointer is captured, not the characters, so it has to outlive the setter; the string
    // literals passed below do.
    return [field, expects](Options& o, const std::string& v) -> std::string {
        if (v.empty()) {
            return expects;
        }
        o.*field = v;
        return {};
    };
}

// The table is built on the first call and kept until the program ends, so iterators into it stay
// valid. A new flag with a value needs an entry here and a line in UsageText; the parser itself
// needs no change.
const std::map<std::string, ValueSetter>& ValueFlags() {
    static const std::map<std::string, ValueSetter> flags = {
        {"--frames",
         [](Options& o, const std::string& v) -> std::string {
             auto n = ParseNumber<int64_t>(v);
             // 0 is accepted here, unlike for --autoplay and --monkey: it differs from leaving the
             // flag out, which keeps the optional empty.
             if (!n || *n < 0) {
                 return "expects a whole number of frames, 0 or more";
             }
             o.frames = *n;
             return {};
         }},
        {"--dt",
         [](Options& o, const std::string& v) -> std::string {
             auto s = ParseNumber<double>(v);
             // from_chars also reads "nan" and "inf". NaN makes both range comparisons false and
             // would slip through them, hence the isfinite test. Zero is refused, exactly 1 is
             // accepted.
             if (!s || !std::isfinite(*s) || *s <= 0 || *s > 1) {
                 return "expects seconds per frame, above 0 and at most 1";
             }
             o.dt = *s;
             return {};
         }},
        {"--seed",
         [](Options& o, const std::string& v) -> std::string {
             // Parsing as unsigned covers the full 64-bit range, and from_chars takes no minus
             // sign for unsigned types, so "-1" is refused instead of wrapping to a huge seed.
             auto n = ParseNumber<uint64_t>(v);
             if (!n) {
                 return "expects a whole number, 0 or more";
             }
             o.seed = *n;
             return {};
         }},
        {"--autoplay",
         [](Options& o, const std::string& v) -> std::string {
             auto n = ParseNumber<int>(v);
             if (!n || *n <= 0) {
                 return "expects a positive whole number of levels";
             }
             o.autoplayLevels = *n;
             return {};
         }},
        {"--monkey",
         [](Options& o, const std::string& v) -> std::string {
             auto n = ParseNumber<int64_t>(v);
             if (!n || *n <= 0) {
                 return "expects a positive whole number of frames";
             }
             o.monkeyFrames = *n;
             return {};
         }},
        {"--data-dir", NonEmptyText(&Options::dataDir, "expects a folder")},
        {"--dump", NonEmptyText(&Options::dumpFile, "expects a file name")},
        {"--content-dir", NonEmptyText(&Options::contentDir, "expects a folder")},
        {"--script", NonEmptyText(&Options::scriptFile, "expects a script file")},
        {"--screenshot", NonEmptyText(&Options::screenshotFile, "expects a file name")},
        {"--scene", NonEmptyText(&Options::startScene, "expects a scene name")},
        {"--record", NonEmptyText(&Options::recordFile, "expects a file name")},
        {"--replay", NonEmptyText(&Options::replayFile, "expects a recording")},
        {"--ads",
         [](Options& o, const std::string& v) -> std::string {
             static const std::map<std::string, AdFillMode> modes = {{"fill", AdFillMode::Fill},
                                                                     {"nofill", AdFillMode::NoFill},
                                                                     {"fail", AdFillMode::Fail},
                                                                     {"off", AdFillMode::Off}};
             // The match is exact and case-sensitive, so "Fill" is refused.
             auto mode = modes.find(v);
             if (mode == modes.end()) {
                 return "expects fill, nofill, fail or off";
             }
             o.sdk.ads = mode->second;
             return {};
         }},
        {"--remote-config",
         [](Options& o, const std::string& v) -> std::string {
             size_t equals = v.find('=');
             // The first '=' separates key and value: "a=b=c" stores "b=c" under "a", and "a="
             // stores an empty value. An '=' at position 0 would mean an empty key and is refused.
             if (equals == std::string::npos || equals == 0) {
                 return "expects KEY=VALUE";
             }
             // A recording keeps each value on a line of its own.
             if (v.find('\n') != std::string::npos) {
                 return "expects KEY=VALUE on one line";
             }
             // Different keys add up over repeated flags, while a key given twice keeps its last
             // value.
             o.sdk.remoteConfig[v.substr(0, equals)] = v.substr(equals + 1);
             return {};
         }},
        {"--social",
         [](Options& o, const std::string& v) -> std::string {
             // The flag exists to switch the normal behaviour off, so a single word is valid; the
             // normal behaviour is had by leaving the flag out.
             if (v != "never") {
                 return "expects never";
             }
             o.sdk.socialNever = true;
             return {};
         }},
        {"--review",
         [](Options& o, const std::string& v) -> std::string {
             if (v != "fail") {
                 return "expects fail";
             }
             o.sdk.reviewFail = true;
             return {};
         }},
    };
    return flags;
}

} // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    // A reference into the result, so what the setters store is already in place at each early
    // return. Callers have to look at ok() before using the options.
    Options& options = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only notes the request and goes on parsing, so "--help --bogus" still ends with the
        // unknown option error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--list-content") {
            // The whole argument has to equal a key of the table. "--frames=10" therefore ends up
            // in the unknown option branch; the value has to be an argument of its own.
            options.listContent = true;
        } else if (auto flag = ValueFlags().find(arg); flag != ValueFlags().end()) {
            if (i + 1 >= args.size()) {
                parsed.error = fmt::format("{} needs a value", arg);
                return parsed;
            }
            // Takes the next argument whatever it looks like and steps over it, so the loop does
            // not read it as a flag: "--dump --headless" stores "--headless" as the file name. A
            // flag given twice overwrites its earlier value.
            const std::string& value = args[++i];
            std::string problem = flag->second(options, value);
            if (!problem.empty()) {
                parsed.error = fmt::format("{} {}: {}", arg, value, problem);
                return parsed;
            }
        } else {
            parsed.error = fmt::format("unknown option '{}' (see --help)", arg);
            return parsed;
        }
    }
    // These tests ask whether an option was given, not what its value is. The chain reports one
    // conflict, the first that applies: with --record, --replay and --autoplay together the
    // message is about --record and --replay. --monkey with --replay passes, being a supported
    // pairing.
    if (options.recordFile && options.replayFile) {
        parsed.error = "--record and --replay cannot be given together";
    } else if (options.autoplayLevels && options.scriptFile) {
        parsed.error = "--autoplay and --script cannot be used together";
    } else if (options.autoplayLevels && options.replayFile) {
        parsed.error = "--autoplay and --replay cannot be used together";
    } else if (options.monkeyFrames && (options.autoplayLevels || options.scriptFile)) {
        parsed.error = "--monkey cannot be used with --autoplay or --script";
    }
    return parsed;
}

// The literals join into one string. The defaults quoted in it, such as 1/60 and seed 0, are typed
// by hand, so a changed default in Options has to be changed here too.
std::string UsageText() {
    return "Usage: pilecraft [options]\n"
           "\n"
           "Tuft a rug, cut it out, shave it and show it off.\n"
           "\n"
           "Options:\n"
           "  --headless        no window: offscreen rendering, silent audio\n"
           "                    (the default when there is no display)\n"
           "  --frames N        stop after N frames\n"
           "  --dt S            seconds per frame of headless runs (default 1/60)\n"
           "  --seed N          seed of every random choice (default 0)\n"
           "  --data-dir DIR    where saved progress, logs and outputs go\n"
           "  --script FILE     play a scripted session, then exit (1 if it fails)\n"
           "  --record FILE     write every input event of the run to FILE\n"
           "  --replay FILE     play a recording's input back in place of the player's\n"
           "                    (with its seed, frame delta, scene and service options)\n"
           "  --autoplay N      let the bot play N levels from the saved progress on, then exit\n"
           "                    (1 unless it completes all N; one JSON line per level)\n"
           "  --monkey N        random input for N frames, every frame checked; exit 1 at the\n"
           "                    first finding, with its dump, screenshot and recording in the\n"
           "                    data folder (with --replay: the recording's input, checked)\n"
           "  --dump FILE       at exit, write the state dump (JSON) to FILE\n"
           "  --screenshot FILE at exit, write the last frame (PNG, 1080 x 1920) to FILE\n"
           "  --content-dir DIR where the game's content is (default: beside the program)\n"
           "  --scene NAME      start in the scene NAME instead of the start scene\n"
           "  --list-content    print every loadable resource path and exit\n"
           "  --ads MODE        the local ad network: fill (default), nofill, fail or off\n"
           "  --remote-config KEY=VALUE\n"
           "                    a remote configuration value (repeatable)\n"
           "  --social never    the social service never finishes initialising\n"
           "  --review fail     store review requests end with an error\n"
           "  --version         print the version and exit\n"
           "  --help            print this text and exit\n";
}

} // namespace pc
