#pragma once

namespace pc {

/// The name of the scene the program opens first.
inline constexpr const char* kStartSceneName = "StartScene";
/// The scene every level is played in.
inline constexpr const char* kGameSceneName = "GameScene";

/// Registers every scene of the game with the scene manager, and the panel templates.
void RegisterGameScenes();

} // namespace pc
