/*
 * Turns script text into a list of actions, stopping at the first line that does not fit. Each
 * line is stripped of its comment and cut into words, and the first word is looked up in a table
 * that gives the verb and the number of arguments. The argument count is checked before the
 * arguments are read, because the reading code indexes them without checking. Helpers report a
 * problem as a non-empty string, and the parsing loop adds the line number and the verb.
 */
#include "app/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "engine/input/Input.h"

namespace pc {

namespace {

// The words are views into the given line, so they are valid only as long as its text is. A
// carriage return counts as a space, so scripts with CRLF line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        size_t end = line.find_first_of(" \t\r", start);
        // With no further blank, end is npos, and substr takes that length as the rest of the
        // line.
        words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

std::optional<double> Number(std::string_view word) {
    double value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: `1.5s` stops at the `s` and is refused, and so is an empty
    // word. from_chars also accepts `inf` and `nan`, which the isfinite test turns away.
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

struct VerbShape {
    ScriptVerb verb;
    /// What follows the verb, for the message when the line does not fit.
    const char* usage;
    size_t arguments;
};

// Built once, at the first call. The keys are views of string literals, so they stay valid for the
// whole run.
const std::map<std::string_view, VerbShape>& Verbs() {
    static const std::map<std::string_view, VerbShape> verbs = {
        {"wait", {ScriptVerb::Wait, "wait SECONDS", 1}},
        {"down", {ScriptVerb::Down, "down X Y", 2}},
        {"move", {ScriptVerb::Move, "move X Y SECONDS", 3}},
        {"up", {ScriptVerb::Up, "up", 0}},
        {"down2", {ScriptVerb::Down2, "down2 X Y", 2}},
        {"up2", {ScriptVerb::Up2, "up2", 0}},
        {"tap", {ScriptVerb::Tap, "tap X Y", 2}},
        {"key", {ScriptVerb::Key, "key NAME", 1}},
        {"keydown", {ScriptVerb::KeyDown, "keydown NAME", 1}},
        {"keyup", {ScriptVerb::KeyUp, "keyup NAME", 1}},
        {"until", {ScriptVerb::Until, "until FIELD=VALUE SECONDS", 2}},
        {"dump", {ScriptVerb::Dump, "dump FILE.json", 1}},
        {"shot", {ScriptVerb::Shot, "shot FILE.png", 1}},
        {"expect", {ScriptVerb::Expect, "expect FIELD=VALUE", 1}},
        {"press", {ScriptVerb::Press, "press PATH", 1}},
    };
    return verbs;
}

bool TakesPoint(ScriptVerb verb) {
    return verb == ScriptVerb::Down || verb == ScriptVerb::Down2 || verb == ScriptVerb::Move ||
           verb == ScriptVerb::Tap;
}

constexpr std::string_view kRugPrefix = "rug:";

/// A screen point is held in floats: a coordinate beyond their range would become infinite.
bool FitsFloat(double value) {
    return std::abs(value) <= std::numeric_limits<float>::max();
}

/// Reads `rug:U,V`, both within 0 to 1, into the action; an empty string when it fits.
std::string ReadRugPoint(std::string_view word, ScriptAction& action) {
    std::string_view coordinates = word.substr(kRugPrefix.size());
    size_t comma = coordinates.find(',');
    if (comma == std::string_view::npos) {
        // Without a comma the whole text is U and V is left empty, which Number refuses.
        comma = coordinates.size();
    }
    std::optional<double> u = Number(coordinates.substr(0, comma));
    // The clamp matters when there is no comma: for `rug:0.5` the comma position becomes 3, the
    // length, and substr from 4 would throw, while from 3 it gives an empty word.
    std::optional<double> v = Number(coordinates.substr(std::min(comma + 1, coordinates.size())));
    if (!u || !v || *u < 0 || *u > 1 || *v < 0 || *v > 1) {
        return fmt::format("'{}' is not a rug point rug:U,V with U and V from 0 to 1", word);
    }
    action.point = {static_cast<float>(*u), static_cast<float>(*v)};
    action.onRug = true;
    return {};
}

/// Fills the action from the words after the verb; an empty string when they fit.
std::string ReadArguments(const VerbShape& shape, const std::vector<std::string_view>& args,
                          ScriptAction& action) {
    auto seconds = [&](std::string_view word) -> std::string {
        auto value = Number(word);
        if (!value || *value < 0) {
            return fmt::format("'{}' is not a number of seconds", word);
        }
        action.seconds = *value;
        return {};
    };
    // Expects onRug to be set and the argument count checked already: one word for a rug point,
    // two for a screen point.
    auto point = [&]() -> std::string {
        if (action.onRug) {
            return ReadRugPoint(args[0], action);
        }
        auto x = Number(args[0]);
        auto y = Number(args[1]);
        if (!x || !y || !FitsFloat(*x) || !FitsFloat(*y)) {
            return fmt::format("'{} {}' is not a screen point X Y", args[0], args[1]);
        }
        action.point = {static_cast<float>(*x), static_cast<float>(*y)};
        return {};
    };
    std::string error;
    switch (shape.verb) {
    case ScriptVerb::Wait:
        return seconds(args[0]);
    case ScriptVerb::Down:
    case ScriptVerb::Down2:
    case ScriptVerb::Tap:
        return point();
    case ScriptVerb::Move:
        error = point();
        // The seconds are the last word in both forms: index 2 in `move 10 20 0.5`, index 1 in
        // `move rug:0.5,0.5 0.5`.
        return error.empty() ? seconds(args.back()) : error;
    case ScriptVerb::Key:
    case ScriptVerb::KeyDown:
    case ScriptVerb::KeyUp: {
        std::optional<KeyCode> key = Input::ParseKeyCode(args[0]);
        if (!key) {
            return fmt::format("'{}' is not a key name", args[0]);
        }
        action.key = *key;
        return {};
    }
    case ScriptVerb::Dump:
    case ScriptVerb::Shot:
        action.text = std::string(args[0]);
        return {};
    case ScriptVerb::Until:
        if (!ParseDumpCondition(args[0], action.condition, error)) {
            return error;
        }
        return seconds(args[1]);
    case ScriptVerb::Expect:
        ParseDumpCondition(args[0], action.condition, error);
        return error;
    case ScriptVerb::Press:
        action.text = std::string(args[0]);
        return {};
    case ScriptVerb::Up:
    case ScriptVerb::Up2:
        return {};
    }
    return {};
}

} // namespace

ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        // Blank and comment lines count too, so the number matches the line's place in the script.
        ++lineNumber;
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        // The comment is cut before the words are split, so a `#` inside a word ends the line
        // there too: `dump a#b` names the file `a`.
        std::string_view code = line.substr(0, line.find('#'));
        std::vector<std::string_view> words = Words(code);
        if (words.empty()) {
            continue;
        }
        auto verb = Verbs().find(words[0]);
        if (verb == Verbs().end()) {
            script.error = fmt::format("line {}: unknown action '{}'", lineNumber, words[0]);
            return script;
        }
        const VerbShape& shape = verb->second;
        std::vector<std::string_view> args(words.begin() + 1, words.end());
        ScriptAction action;
        action.verb = shape.verb;
        action.line = lineNumber;
        // Both searches succeed here, since a line without words was skipped above.
        size_t last = code.find_last_not_of(" \t\r");
        size_t first = code.find_first_not_of(" \t\r");
        action.source = std::string(code.substr(first, last - first + 1));
        // A rug point is one word where a screen point is two.
        action.onRug = TakesPoint(shape.verb) && !args.empty() && args[0].starts_with(kRugPrefix);
        // `tap 10 20` needs two arguments and `tap rug:0.5,0.5` one; `move` goes from three to
        // two.
        size_t expected = shape.arguments - (action.onRug ? 1 : 0);
        std::string problem =
            args.size() != expected
                ? fmt::format("expected '{}'{}", shape.usage,
                              TakesPoint(shape.verb) ? " (X Y may be rug:U,V)" : "")
                : ReadArguments(shape, args, action);
        // Actions read before the bad line stay in the result, so a caller has to look at ok()
        // before using them.
        if (!problem.empty()) {
            script.error = fmt::format("line {}: {}: {}", lineNumber, words[0], problem);
            return script;
        }
        script.actions.push_back(std::move(action));
    }
    return script;
}

} // namespace pc
