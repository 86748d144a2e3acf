#pragma once

namespace pc {

class Scene;

/// The scene every level is played in.
void BuildGameScene(Scene& scene);

} // namespace pc
