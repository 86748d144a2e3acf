#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace pc::test {

/// A fresh engine per test, stepped by exact deltas, with a finger on its touch screen.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Log::SetEcho(false);
        Log::ClearCapture();
    }

    /// Objects die here, while the test's fixture members still exist.
    void TearDown() override { engine.scenes().UnloadAll(); }

    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
        }
    }

    // The finger (0 unless another is named): each touch is followed by `framesPerTouch` frames
    // of `touchDt` seconds, so that it has taken effect when the helper returns.
    void Down(glm::vec2 point, int finger = 0) {
        Input::InjectFingerDown(finger, point);
        Frames(framesPerTouch, touchDt);
    }
    void Move(glm::vec2 point, int finger = 0) {
        Input::InjectFingerMove(finger, point);
        Frames(framesPerTouch, touchDt);
    }
    void Up(int finger = 0) {
        Input::InjectFingerUp(finger);
        Frames(framesPerTouch, touchDt);
    }
    /// Up, then the frames after its Ended frame: the finger is gone from the screen.
    void Lift(int finger = 0) {
        Up(finger);
        Frames(framesPerTouch, touchDt);
    }
    void Tap(glm::vec2 point, int finger = 0) {
        Down(point, finger);
        Up(finger);
    }
    /// Taps the centre of the widget at the path (a failed assertion when there is none).
    void Tap(std::string_view path) {
        GameObject* object = GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto* rect = object->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << path << " is no widget";
        Tap(rect->screenRect().center());
    }

    Engine engine;
    int framesPerTouch = 1;
    double touchDt = 1.0 / 60.0;
};

} // namespace pc::test
