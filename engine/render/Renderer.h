#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace pc {

/// Base of the components that draw their object with a material.
///
/// A renderer starts out using a shared material (the one set with SetMaterial, which other
/// renderers may use too). The first call of material() gives it its own copy, so changes made
/// through material() touch this renderer only; sharedMaterial() then returns that copy too.
class Renderer : public Component {
public:
    /// The material in use: the shared one, or this renderer's own copy once it has one. Null
    /// when none is set.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    /// This renderer's own material, made on the first call as a copy of the shared one (or,
    /// when there is none, as a material with the default shader). Later calls return the same
    /// instance. Never null.
    const std::shared_ptr<Material>& material();
    /// Uses `material` as a shared material (null: none) and drops any own copy.
    void SetMaterial(std::shared_ptr<Material> material);

    /// Renderers with a higher sorting order are drawn over those with a lower one.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    int sortingOrder_ = 0;
};

} // namespace pc
