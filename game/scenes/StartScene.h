#pragma once

namespace pc {

class Scene;

/// What the start scene holds: the persistent services (game manager, sound, SDK start-up, the
/// version check) and the loading screen with its progress bar, which loads "GameScene".
void BuildStartScene(Scene& scene);

} // namespace pc
