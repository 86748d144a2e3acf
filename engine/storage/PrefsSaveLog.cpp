/*
 * Writes the log lines that surround a preference save, and reads them back to work out which
 * contents the stored table may hold. FormatSaveStart and FormatSaveDone produce the two lines;
 * ApplySaveLog walks a log, turns a start line into a pending copy of the committed state, and
 * promotes that copy when the done line with the same number follows. Both directions share the
 * prefixes and the key escaping here, so a change to the written form needs the matching change in
 * the reader. Values travel only as digests, which can be compared but not turned back into text.
 */
#include "engine/storage/PrefsSaveLog.h"

#include <bit>
#include <charconv>
#include <vector>

#include <fmt/format.h>

namespace pc {

namespace {

constexpr std::string_view kStart = "Saving preferences (save ";
constexpr std::string_view kDone = "Saved preferences (save ";
// How the log file marks a debug line: "FRAME [debug] TEXT".
constexpr std::string_view kDebugMark = " [debug] ";

// 64-bit FNV-1a: short, stable, and enough to tell two photos apart.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Escapes whatever the reader gives a meaning to: blanks split words, '=' ends a key, a leading
// '-' marks a deletion and '%' starts an escape. For example, the key "a b=c" is written as
// "a%20b%3dc".
bool NeedsEscape(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte >= 0x7f || c == '%' || c == '=' || c == '-' || c == '*' || c == ')';
}

std::string EncodeKey(std::string_view key) {
    std::string encoded;
    for (char c : key) {
        if (NeedsEscape(c)) {
            // The cast keeps bytes from 0x80 up positive where char is signed, so each escape has
            // exactly the two digits DecodeKey expects.
            encoded += fmt::format("%{:02x}", static_cast<unsigned char>(c));
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::optional<std::string> DecodeKey(std::string_view encoded) {
    std::string key;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            key += encoded[i];
            continue;
        }
        unsigned value = 0;
        if (i + 2 >= encoded.size()) {
            return std::nullopt;
        }
        const char* first = encoded.data() + i + 1;
        // Both digits must be consumed: "%4g" stops after the 4 and is refused.
        if (std::from_chars(first, first + 2, value, 16).ptr != first + 2) {
            return std::nullopt;
        }
        key += static_cast<char>(value);
        i += 2;
    }
    return key;
}

// Takes the number and its ')' off the front of `text`: "12): a=i:5" gives 12 and leaves ":
// a=i:5". On failure, overflow included, `text` stays as it was.
std::optional<int64_t> ReadSaveNumber(std::string_view& text) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end of the text is tested before `*end` is read, because the view need not have a
    // character there.
    if (error != std::errc() || end == text.data() || end == text.data() + text.size() ||
        *end != ')') {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
    return number;
}

// Runs of blanks yield no empty words, which lets Applied call front() on each word. The views
// point into `text` and last no longer than its characters.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

// The state after a save that began with `changes` (the text after "(save N):").
std::optional<PrefDigests> Applied(PrefDigests state, std::string_view changes) {
    for (std::string_view word : Words(changes)) {
        if (word == "*") {
            state.clear();
        } else if (word.front() == '-') {
            std::optional<std::string> key = DecodeKey(word.substr(1));
            if (!key) {
                return std::nullopt;
            }
            state.erase(*key);
        } else {
            const size_t equals = word.find('=');
            std::optional<std::string> key =
                equals == std::string_view::npos ? std::nullopt : DecodeKey(word.substr(0, equals));
            if (!key) {
                return std::nullopt;
            }
            state.insert_or_assign(*key, std::string(word.substr(equals + 1)));
        }
    }
    return state;
}

} // namespace

std::string PrefValueDigest(const PrefValue& value) {
    if (const auto* number = std::get_if<int32_t>(&value)) {
        return fmt::format("i:{}", *number);
    }
    if (const auto* real = std::get_if<float>(&value)) {
        // The bits rather than decimal text make the comparison exact: 1.0f becomes "f:3f800000",
        // and 0.0f and -0.0f differ.
        return fmt::format("f:{:08x}", std::bit_cast<uint32_t>(*real));
    }
    const auto& text = std::get<std::string>(value);
    return fmt::format("s:{}:{:016x}", text.size(), Fnv1a(text));
}

std::string FormatSaveStart(int64_t save, bool clearAll, const PrefKeySet& dirty,
                            const PrefMap& values) {
    std::string line = fmt::format("{}{}):", kStart, save);
    // The clear has to come first: Applied would otherwise wipe the entries written before it.
    if (clearAll) {
        line += " *";
    }
    for (const std::string& key : dirty) {
        const auto entry = values.find(key);
        // A dirty key without a value is one that was removed. With save 3, clearAll, dirty key
        // "a" and value 5 the line reads "Saving preferences (save 3): * a=i:5"; without the value
        // it ends in "-a".
        if (entry == values.end()) {
            line += fmt::format(" -{}", EncodeKey(key));
        } else {
            line += fmt::format(" {}={}", EncodeKey(key), PrefValueDigest(entry->second));
        }
    }
    return line;
}

std::string FormatSaveDone(int64_t save) {
    return fmt::format("{}{})", kDone, save);
}

void ApplySaveLog(std::string_view logText, LoggedSaves& saves) {
    // Saves count from 1: 0 is none.
    int64_t pendingSave = 0;
    for (size_t start = 0; start < logText.size() && saves.error.empty();) {
        size_t end = logText.find('\n', start);
        if (end == std::string_view::npos) {
            // A line cut short by a crash is no save line.
            break;
        }
        std::string_view line = logText.substr(start, end - start);
        start = end + 1;
        const size_t mark = line.find(kDebugMark);
        if (mark == std::string_view::npos) {
            continue;
        }
        std::string_view text = line.substr(mark + kDebugMark.size());
        const bool begins = text.starts_with(kStart);
        if (!begins && !text.starts_with(kDone)) {
            continue;
        }
        // Counted before parsing, so a save line that turns out unreadable is included.
        ++saves.lines;
        text.remove_prefix(begins ? kStart.size() : kDone.size());
        std::optional<int64_t> save = ReadSaveNumber(text);
        if (!save) {
            saves.error = fmt::format("cannot read the save line '{}'", line);
            return;
        }
        if (begins) {
            // Builds on the committed state, not on an earlier pending one: a save that was begun
            // but never reported as done drops out when the next one begins.
            std::optional<PrefDigests> after =
                text.starts_with(':') ? Applied(saves.committed, text.substr(1)) : std::nullopt;
            if (!after) {
                saves.error = fmt::format("cannot read the save line '{}'", line);
                return;
            }
            saves.pending = std::move(after);
            pendingSave = *save;
        } else if (pendingSave == *save && saves.pending) {
            saves.committed = std::move(*saves.pending);
            // Clearing both the state and the number makes a second done line for the same save an
            // error.
            saves.pending.reset();
            pendingSave = 0;
        } else {
            saves.error = fmt::format("save {} is said to be committed but was not begun", *save);
            return;
        }
    }
}

} // namespace pc
