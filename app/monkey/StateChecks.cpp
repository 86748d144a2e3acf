/*
 * Searches the game for the first broken rule and returns it as a text: the stored coins come
 * first, then the total of the change counters, then the objects of the loaded scenes, parents
 * before children. Each object has its transform checked before its components. The search stops
 * at the first text found, so one call reports one finding even if several rules are broken.
 * Inactive objects are searched too.
 */
#include "app/monkey/StateChecks.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/paint/ChangeCounter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/core/AsyncLoadingScene.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"
#include "game/economy/MoneyCountPanel.h"
#include "game/finishing/KnifeCutController.h"

namespace pc {

namespace {

// Takes a type with a static length() and an index operator, as glm's vectors and quaternions
// have, and fails on the first component that is NaN or infinite.
template <typename Vector>
bool Finite(const Vector& v) {
    for (int i = 0; i < Vector::length(); ++i) {
        if (!std::isfinite(v[i])) {
            return false;
        }
    }
    return true;
}

bool IsRatio(float value) {
    // NaN fails both comparisons, so it counts as outside the range; exactly 0 and exactly 1 pass.
    return value >= 0 && value <= 1;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    // Climbs to the root, putting each ancestor in front: an object C under B under A gives A/B/C.
    for (const GameObject* up = object.parent(); up != nullptr; up = up->parent()) {
        path = fmt::format("{}/{}", up->name(), path);
    }
    return path;
}

std::optional<std::string> BrokenTransform(const GameObject& object) {
    const Transform* t = object.transform();
    // The first part that fails is the one named. The world position comes last because it also
    // depends on the ancestors and can fail while the local values are finite.
    const char* broken = !Finite(t->localPosition())   ? "position"
                         : !Finite(t->localRotation()) ? "rotation"
                         : !Finite(t->localScale())    ? "scale"
                         : !Finite(t->position())      ? "world position"
                                                       : nullptr;
    if (broken == nullptr) {
        return std::nullopt;
    }
    return fmt::format("the transform of {} has a {} that is not finite", PathOf(object), broken);
}

/// The first ratio of the object's components outside 0 to 1, named.
std::optional<std::string> BrokenRatio(const GameObject& object) {
    // Gives a text only for a bad value: 1.02 is reported with the object's path, 0.5 gives
    // nothing.
    auto outside = [&object](const char* what, float value) -> std::optional<std::string> {
        if (IsRatio(value)) {
            return std::nullopt;
        }
        return fmt::format("the {} of {} is {}, outside 0 to 1", what, PathOf(object), value);
    };
    for (const auto& component : object.components()) {
        std::optional<std::string> broken;
        // A component is tested by the first type in this chain that it matches, and a component
        // of another type leaves broken empty and passes.
        if (const auto* counter = dynamic_cast<const ChangeCounter*>(component.get())) {
            broken = outside("change counter's ratio", counter->ratio());
        } else if (const auto* slider = dynamic_cast<const Slider*>(component.get())) {
            broken = outside("slider's value", slider->value());
        } else if (const auto* image = dynamic_cast<const UiImage*>(component.get())) {
            broken = outside("image's fill amount", image->fillAmount());
        } else if (const auto* knife = dynamic_cast<const KnifeCutController*>(component.get())) {
            broken = outside("knife's progress", knife->GetProgressRatio());
        } else if (const auto* loading = dynamic_cast<const AsyncLoadingScene*>(component.get())) {
            broken = outside("loading progress", loading->_priority);
        } else if (const auto* money = dynamic_cast<const MoneyCountPanel*>(component.get());
                   money != nullptr && money->shownCount() < 0) {
            // A coin count has no upper limit, so it is tested only against zero instead of going
            // through the ratio check.
            broken = fmt::format("the coin counter {} shows {} coins", PathOf(object),
                                 money->shownCount());
        }
        if (broken) {
            return broken;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FindBrokenBelow(const GameObject& object) {
    if (std::optional<std::string> broken = BrokenTransform(object)) {
        return broken;
    }
    if (std::optional<std::string> broken = BrokenRatio(object)) {
        return broken;
    }
    // Children come after their parent, so a bad value that spreads down the tree is reported on
    // the highest object that shows it.
    for (const auto& child : object.children()) {
        if (std::optional<std::string> broken = FindBrokenBelow(*child)) {
            return broken;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> StateChecks::FindBroken() {
    // Without a data model the coin rule is skipped, not counted as broken.
    if (const GameDataModel* data = ModelManager::FindModel<GameDataModel>();
        data != nullptr && data->CoinCount < 0) {
        return fmt::format("the stored coins are {}", data->CoinCount);
    }
    if (float total = ChangeCounter::TotalRatio(); !IsRatio(total)) {
        return fmt::format("the change counters' total ratio is {}, outside 0 to 1", total);
    }
    for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            if (std::optional<std::string> broken = FindBrokenBelow(*root)) {
                return broken;
            }
        }
    }
    return std::nullopt;
}

} // namespace pc
