#pragma once

#include <memory>
#include <string>

#include "engine/assets/ResourceStore.h"
#include "engine/base/Asset.h"
#include "engine/base/Log.h"

namespace pc {

/// Base of settings assets loaded from "GameSettings/" + the type's name on first use. T names
/// itself with `static constexpr const char* kTypeName`.
template <typename T>
class StaticSettingsAsset : public Asset {
public:
    /// The asset, or null (with an error line) when it does not exist; a later call tries again.
    static std::shared_ptr<T> Instance() {
        if (!instance_) {
            instance_ = Resources::Load<T>(std::string("GameSettings/") + T::kTypeName);
            if (!instance_) {
                Log::Error("{}不存在", T::kTypeName);
            }
        }
        return instance_;
    }

private:
    static inline std::shared_ptr<T> instance_;
};

} // namespace pc
