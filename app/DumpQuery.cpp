/*
 * Parses small conditions such as `rug.tufted>0.05` and evaluates them against a JSON state dump.
 * ParseDumpCondition splits the text, and CheckDumpCondition walks the dotted path to a field and
 * compares it as a number or as text, depending on the operator and on both sides. The outcome
 * carries the field's text, so a failed check can show what was there.
 */
#include "app/DumpQuery.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace pc {

namespace {

// Refuses infinities and NaN as well as partly numeric text, so a value such as "nan" is later
// compared as text.
std::optional<double> AsNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Follows one path segment per turn: "a.1.b" reads key a, then element 1, then key b. The result
// points into `root` and is valid only as long as that is; null means the path leads nowhere. A
// key that itself contains a dot cannot be reached.
const nlohmann::json* Lookup(const nlohmann::json& root, std::string_view path) {
    const nlohmann::json* node = &root;
    while (!path.empty()) {
        size_t dot = path.find('.');
        std::string key(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        if (node->is_object()) {
            auto it = node->find(key);
            if (it == node->end()) {
                return nullptr;
            }
            node = &*it;
        } else if (node->is_array()) {
            auto index = AsNumber(key);
            // The index was parsed as a double, so it has to be proved whole and within the array
            // before the cast.
            if (!index || *index < 0 || *index != std::floor(*index) || *index >= node->size()) {
                return nullptr;
            }
            node = &(*node)[static_cast<size_t>(*index)];
        } else {
            return nullptr;
        }
    }
    return node;
}

std::string Text(const nlohmann::json& field) {
    // Strings come without their JSON quotes, so that `name=abc` can match. The replace handler
    // puts a substitute for invalid UTF-8 where dump() would otherwise throw.
    return field.is_string() ? field.get<std::string>()
                             : field.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

bool ParseDumpCondition(std::string_view text, DumpCondition& condition, std::string& error) {
    // The first operator character splits the text, so a value may contain more of them but a path
    // cannot. "x>=5" becomes x, '>' and "=5", which is no number, so that condition does not hold.
    size_t at = text.find_first_of("=<>~");
    if (at == std::string_view::npos) {
        error = "a condition needs one of = > < ~ (for instance prefs.CoinCount=80)";
        return false;
    }
    condition.path = std::string(text.substr(0, at));
    condition.op = text[at];
    condition.value = std::string(text.substr(at + 1));
    if (condition.path.empty() || condition.value.empty()) {
        error = "a condition needs a field before its operator and a value after it";
        return false;
    }
    return true;
}

std::string_view DumpConditionField(const DumpCondition& condition) {
    std::string_view path = condition.path;
    return path.substr(0, path.find('.'));
}

DumpCheck CheckDumpCondition(const nlohmann::json& dump, const DumpCondition& condition) {
    const nlohmann::json* field = Lookup(dump, condition.path);
    if (field == nullptr) {
        return {false, "missing"};
    }
    DumpCheck check{false, Text(*field)};
    if (condition.op == '~') {
        // Dumps the field again instead of using Text(), since here a string keeps its quotes and
        // escapes, and the value is searched for in that form.
        std::string json = field->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        check.holds = json.find(condition.value) != std::string::npos;
        return check;
    }
    std::optional<double> expected = AsNumber(condition.value);
    std::optional<double> actual;
    if (field->is_number()) {
        actual = field->get<double>();
    } else if (field->is_boolean()) {
        actual = field->get<bool>() ? 1.0 : 0.0;
    }
    if (condition.op == '=') {
        // The tolerance is relative for large values and at least 1e-9: for an expected 80 it is
        // 8e-8, for 0.05 it is 1e-9. If either side is no number, the texts have to be equal.
        check.holds = expected && actual ? std::abs(*actual - *expected) <=
                                               1e-9 * std::max(1.0, std::abs(*expected))
                                         : Text(*field) == condition.value;
    } else if (expected && actual) {
        check.holds = condition.op == '>' ? *actual > *expected : *actual < *expected;
    }
    return check;
}

} // namespace pc
