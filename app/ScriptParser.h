#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/DumpQuery.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace pc {

enum class ScriptVerb {
    Wait,
    Down,
    Move,
    Up,
    Down2,
    Up2,
    Tap,
    Key,
    KeyDown,
    KeyUp,
    Until,
    Dump,
    Shot,
    Expect,
    Press
};

/// One line of a scripted session.
struct ScriptAction {
    ScriptVerb verb = ScriptVerb::Wait;
    /// 1-based line in the script, and the line's text, for messages.
    int line = 0;
    std::string source;
    /// The screen point of down, down2, move and tap; the rug's texture coordinate (U, V) when
    /// onRug is set.
    glm::vec2 point{0};
    /// The point was written `rug:U,V`: it is placed on screen through the live camera when the
    /// action runs.
    bool onRug = false;
    /// Seconds of wait, move and until.
    double seconds = 0;
    /// The key of `key`, `keydown` and `keyup`.
    KeyCode key = KeyCode::Count;
    /// The file of `dump` and `shot`, the object path of `press`.
    std::string text;
    /// The condition of `until` and `expect`.
    DumpCondition condition;
};

/// The actions of a script, or the first problem found, naming its line.
struct ParsedScript {
    std::vector<ScriptAction> actions;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses a whole script: one action per line, `#` starts a comment, blank lines are skipped.
ParsedScript ParseScript(std::string_view text);

} // namespace pc
