#pragma once

#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventCenter.h"
#include "game/core/ModelManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/SceneSwitchInfo.h"

namespace pc::test {

/// Forgets the process-wide game state a test may have left: the preferences, the data models,
/// the resource cache, the bus's listeners and the scene-switch facts.
inline void ResetGameState() {
    PlayerPrefs::Close();
    ModelManager::ResetForTests();
    ResourcesManager::RemoveObject();
    EventCenter::Instance().Clear();
    SceneSwitchInfo::Instance().Clear();
}

} // namespace pc::test
