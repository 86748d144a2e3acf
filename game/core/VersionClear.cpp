#include "game/core/VersionClear.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/core/ModelManager.h"

namespace pc {

namespace {

constexpr const char* kVersionCodeKey = "VersionCode";
constexpr const char* kFirstVersionCode = "1.0.1";

} // namespace

void VersionClear::Awake() {
    if (PlayerPrefs::GetString(kVersionCodeKey, kFirstVersionCode) != curVersionCode) {
        PlayerPrefs::DeleteAll();
        // Models loaded before this ran would otherwise write the old progress back.
        ModelManager::LoadModelData();
    }
    PlayerPrefs::SetString(kVersionCodeKey, curVersionCode);
}

} // namespace pc
