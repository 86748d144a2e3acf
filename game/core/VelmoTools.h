#pragma once

#include <functional>
#include <vector>

#include "engine/base/Random.h"
#include "engine/math/Math.h"
#include "engine/scene/Routine.h"

namespace pc {

class Camera;
class RectTransform;

/// Small helpers the game shares: a delayed call, a list shuffle, the touch-over-widget test and
/// screen helpers.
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

    /// Where `position` appears through `worldCamera`, relative to the centre of
    /// `canvasRectTransform`, in its units: the screen point, less half the screen, over the
    /// screen size, times the rectangle's size. Zero, with an error line, without a camera or a
    /// rectangle.
    static glm::vec2 WorldToUgui(const glm::vec3& position, const Camera* worldCamera,
                                 const RectTransform* canvasRectTransform);
    /// The point of `rect`'s own space (origin at its pivot) over which `worldPoint` appears
    /// through the main camera. The canvases lie on the screen, so `UICamera` plays no part and
    /// can be null. Zero, with an error line, without a rectangle or a main camera, or when the
    /// rectangle is collapsed.
    static glm::vec2 CalWorldPositionToLocalRect(const RectTransform* rect,
                                                 const glm::vec3& worldPoint,
                                                 const Camera* UICamera);
    /// Its error lines: a piece missing; with the rectangle's name, a collapsed rectangle.
    static constexpr const char* kNoRectOrCameraLog =
        "VelmoTools::CalWorldPositionToLocalRect needs a rectangle and a main camera";
    static constexpr const char* kCollapsedRectLog =
        "VelmoTools::CalWorldPositionToLocalRect: '{}' is collapsed";
    /// Whether a screen of that many pixels at that density is a tablet: a diagonal of at
    /// least 7 inches. Logs its answer as an error line.
    static bool IsPad(glm::vec2 screenPixels, float dotsPerInch);
    /// The same for this device: the 1080 x 1920 logical screen of a phone at 420 dpi.
    static bool IsPad();
    /// IsPad's answers as it logs them.
    static constexpr const char* kTabletLog = "这是一台安卓平板";
    static constexpr const char* kPhoneLog = "这是一台安卓手机";
};

} // namespace pc
