#pragma once
// TEMP STUB
#include <memory>
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
namespace pc {
class Material;
class RopeController : public Component {
public:
    std::shared_ptr<Material> mat;
    void SetColor(const Color&) {}
};
}
