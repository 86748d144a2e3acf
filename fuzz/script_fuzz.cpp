// Scripted-session files. Whatever the text, the parser gives the actions or one error naming a
// line, and every condition it read can be checked against a state dump.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/DumpQuery.h"
#include "app/ScriptParser.h"

namespace {

using fuzz::Require;

// A state dump's shape in small: objects, arrays, numbers and text at a few levels.
const nlohmann::json& SampleDump() {
    static const nlohmann::json dump = nlohmann::json::parse(R"({
        "time": 12.5, "realtime": 12.5, "frame": 750,
        "scene": "GameScene", "stage": "Tufting",
        "prefs": {"CoinCount": 80, "LevelCount": 2, "IsShowAD": 1},
        "rug": {"tufted": 0.42, "strokes": 7},
        "events": ["FirstPainting", "LevelStart"],
        "objects": [{"name": "btn_done", "active": true, "rect": [10, 20, 110, 60]}]
    })");
    return dump;
}

bool Finite(glm::vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pc::ParsedScript script = pc::ParseScript(text);
    if (!script.ok()) {
        Require(script.error.starts_with("line "));
        return 0;
    }
    int lastLine = 0;
    for (const pc::ScriptAction& action : script.actions) {
        Require(action.line > lastLine);
        lastLine = action.line;
        Require(Finite(action.point));
        Require(std::isfinite(action.seconds) && action.seconds >= 0);
        if (action.onRug) {
            Require(action.point.x >= 0 && action.point.x <= 1);
            Require(action.point.y >= 0 && action.point.y <= 1);
        }
        if (action.verb == pc::ScriptVerb::Until || action.verb == pc::ScriptVerb::Expect) {
            const pc::DumpCheck check = pc::CheckDumpCondition(SampleDump(), action.condition);
            Require(check.holds || !check.actual.empty());
            (void)pc::DumpConditionField(action.condition);
        }
    }
    return 0;
}
