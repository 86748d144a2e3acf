#pragma once

#include "common/EngineTest.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace pc::test {

/// A fresh engine with one 1080 x 1920 canvas, and helpers to build widgets and touch them.
class UiTest : public EngineTest {
protected:
    UiTest() {
        canvasRect = RectTransform::Create("Canvas");
        canvas = canvasRect->gameObject()->AddComponent<Canvas>();
    }

    /// A fixed-size image centred at `centre` (canvas units from the parent's bottom-left).
    UiImage* Box(const char* name, RectTransform* parent, glm::vec2 centre, glm::vec2 size) {
        RectTransform* rect = RectTransform::Create(name, parent);
        rect->Place({0, 0}, centre, size);
        rect->SetPivot({0.5f, 0.5f});
        return rect->gameObject()->AddComponent<UiImage>();
    }
    Button* ButtonBox(const char* name, RectTransform* parent, glm::vec2 centre,
                      glm::vec2 size = {200, 100}) {
        return Box(name, parent, centre, size)->gameObject()->AddComponent<Button>();
    }

    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace pc::test
