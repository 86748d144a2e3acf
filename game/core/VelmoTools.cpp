/*
 * Gives the game a delayed call, a touch test, a tablet test and two mappings from world to
 * interface coordinates. Both mappings first project the point to the screen; one then scales it
 * to a canvas, the other undoes a rectangle's own transform. Their zero on failure is also a valid
 * position, so only the log tells the two apart.
 */
#include "game/core/VelmoTools.h"

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LogicalScreen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace pc {

namespace {

constexpr float kTabletDiagonalInches = 7;
/// The density this build presents its logical screen at: a common phone's.
constexpr float kDeviceDotsPerInch = 420;

} // namespace

Routine VelmoTools::DelayCourntine(float timer, std::function<void()> onDone) {
    co_await WaitSeconds(timer);
    if (onDone) {
        onDone();
    }
}

bool VelmoTools::IsPointerOverUi() {
    if (Engine::TryCurrent() == nullptr || Input::touchCount() == 0) {
        return false;
    }
    return EventSystem::IsPointerOverGameObject(Input::GetTouch(0).fingerId);
}

glm::vec2 VelmoTools::WorldToUgui(const glm::vec3& position, const Camera* worldCamera,
                                  const RectTransform* canvasRectTransform) {
    if (worldCamera == nullptr || canvasRectTransform == nullptr) {
        Log::Error("VelmoTools::WorldToUgui needs a camera and a canvas rectangle");
        return {0, 0};
    }
    const glm::vec2 screen = LogicalScreen::size();
    glm::vec2 point(worldCamera->WorldToScreenPoint(position));
    // On a 1080 x 1920 screen with a 540 x 960 canvas, the screen point (810, 960) gives (270, 0),
    // then (0.25, 0), then (135, 0).
    return (point - screen * 0.5f) / screen * canvasRectTransform->rect().size();
}

glm::vec2 VelmoTools::CalWorldPositionToLocalRect(const RectTransform* rect,
                                                  const glm::vec3& worldPoint,
                                                  const Camera* /*UICamera*/) {
    const Camera* camera = Camera::main();
    if (rect == nullptr || camera == nullptr) {
        Log::Error(kNoRectOrCameraLog);
        return {0, 0};
    }
    const glm::mat3 localToScreen = rect->layout().localToScreen;
    // The 2 x 2 part holds scale and rotation; with a scale of 0 on either axis its determinant is
    // 0 and the matrix has no inverse.
    if (std::abs(glm::determinant(glm::mat2(localToScreen))) < 1e-9f) {
        Log::Error(kCollapsedRectLog, rect->gameObject()->name());
        return {0, 0};
    }
    glm::vec2 screenPoint(camera->WorldToScreenPoint(worldPoint));
    // The third component of 1 makes the matrix's translation count, as it must for a position.
    return glm::vec2(glm::inverse(localToScreen) * glm::vec3(screenPoint, 1));
}

bool VelmoTools::IsPad(glm::vec2 screenPixels, float dotsPerInch) {
    // 1080 x 1920 pixels have a diagonal of about 2203, which at 420 dots per inch is about 5.2
    // inches: a phone. A density of 0 or less also answers phone, without dividing.
    const bool pad =
        dotsPerInch > 0 && glm::length(screenPixels) / dotsPerInch >= kTabletDiagonalInches;
    Log::Write(LogLevel::Error, pad ? kTabletLog : kPhoneLog);
    return pad;
}

bool VelmoTools::IsPad() {
    return IsPad(LogicalScreen::size(), kDeviceDotsPerInch);
}

} // namespace pc
