#pragma once

#include <chrono>
#include <functional>
#include <random>
#include <vector>

#include "engine/scene/Routine.h"

namespace pc {

/// Small helpers the game shares: a delayed call, a list shuffle and the touch-over-widget test.
class VelmoTools {
public:
    VelmoTools() = delete;

    /// A routine for a component to start: waits `timer` seconds of game time (frozen while
    /// the time scale is 0; at least until the next frame), then calls onDone once if given.
    static Routine DelayCourntine(float timer, std::function<void()> onDone);

    /// A copy of list in random order. Each element in turn is inserted at a random index below
    /// the current length of the result (never at its end), so the first element always ends
    /// up last, and of two elements the second always comes first. The input is not changed.
    template <typename T>
    static std::vector<T> RandomSort(const std::vector<T>& list) {
        std::mt19937 random(static_cast<std::mt19937::result_type>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        std::vector<T> sorted;
        sorted.reserve(list.size());
        for (const T& element : list) {
            size_t index = 0;
            if (!sorted.empty()) {
                index = std::uniform_int_distribution<size_t>(0, sorted.size() - 1)(random);
            }
            sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(index), element);
        }
        return sorted;
    }

    /// Whether the first touch is over a widget that receives touches; false with no touch or
    /// no engine running.
    static bool IsPointerOverUi();
};

} // namespace pc
