/*
 * Turns a key into its script name by using the enum's integer value as an index into a fixed
 * table, so both must keep one order.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace pc {

namespace {

constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "A",         "B",          "C",       "D",         "E",     "F",      "G",      "H",
    "I",         "J",          "K",       "L",         "M",     "N",      "O",      "P",
    "Q",         "R",          "S",       "T",         "U",     "V",      "W",      "X",
    "Y",         "Z",          "0",       "1",         "2",     "3",      "4",      "5",
    "6",         "7",          "8",       "9",         "Space", "Escape", "Return", "Backspace",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
};
// A missing name would leave an empty last entry and fail here.
static_assert(kNames.back() == "DownArrow", "one name per KeyCode, in order");

} // namespace

std::string_view KeyCodeName(KeyCode key) {
    auto index = static_cast<size_t>(key);
    // A negative value casts to a huge index, so it also yields the empty name.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

} // namespace pc
