#pragma once

#include <memory>

#include "game/core/GameContext.h"

namespace pc {

/// Base of plain services that exist once per run: made with T's parameterless constructor on
/// first use and kept by the live GameContext, so each run starts with its own.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        return GameContext::Current().FindOrMake<T>([] { return std::unique_ptr<T>(new T()); });
    }

protected:
    Singleton() = default;
};

} // namespace pc
