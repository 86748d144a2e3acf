#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pc {

/// A check against the state dump: a dotted path, an operator and a value, as in
/// `prefs.CoinCount=80`, `rug.tufted>0.05` or `events~FirstPainting`.
struct DumpCondition {
    std::string path;
    /// One of '=', '>', '<', '~'.
    char op = '=';
    std::string value;
};

/// Splits "PATH OP VALUE" at its first operator; false when there is none or a side is empty.
bool ParseDumpCondition(std::string_view text, DumpCondition& condition, std::string& error);

/// The outcome of evaluating a condition: whether it holds, and what the field actually was.
struct DumpCheck {
    bool holds = false;
    /// The field as JSON text, or a note that it is missing.
    std::string actual;
};

/// The top-level field of the dump that the condition reads: its path up to the first dot.
std::string_view DumpConditionField(const DumpCondition& condition);

/// Evaluates the condition. `=` compares numbers as numbers and everything else as text;
/// `>` and `<` need numbers; `~` holds when the field's JSON text contains the value. Path
/// segments name object keys, or array indices when the field is an array.
DumpCheck CheckDumpCondition(const nlohmann::json& dump, const DumpCondition& condition);

} // namespace pc
