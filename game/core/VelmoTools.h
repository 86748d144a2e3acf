#pragma once

#include <functional>
#include <vector>

#include "engine/base/Random.h"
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
    /// The indices come from the game's seeded source, so a run's order follows its seed.
    template <typename T>
    static std::vector<T> RandomSort(const std::vector<T>& list) {
        std::vector<T> sorted;
        sorted.reserve(list.size());
        for (const T& element : list) {
            int index = Random::Range(0, static_cast<int>(sorted.size()));
            sorted.insert(sorted.begin() + index, element);
        }
        return sorted;
    }

    /// Whether the first touch is over a widget that receives touches; false with no touch or
    /// no engine running.
    static bool IsPointerOverUi();
};

} // namespace pc
