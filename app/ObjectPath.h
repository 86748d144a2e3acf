#pragma once

#include <string_view>
#include <vector>

namespace pc {

class GameObject;

/// The active objects of the loaded scenes that an object path names: its names (joined by
/// `/`) appear in that order along the object's path, the last being the object's own, so
/// "Panel/btn_done" finds the panel's button whatever lies between. Scene order, parents first.
std::vector<GameObject*> FindObjectsAlongPath(std::string_view path);

} // namespace pc
