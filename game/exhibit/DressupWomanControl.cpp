/*
 * Changes one copy of the model in two independent ways: the Change methods replace a layer's
 * material, ShowPose replaces its sprite. Neither calls the other's setter, so a new pose does not
 * require dressing the model again. Both skip a layer whose renderer is not set.
 */
#include "game/exhibit/DressupWomanControl.h"

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ResourcesManager.h"
#include "game/flow/ContentPaths.h"

namespace pc {
namespace {

void Wear(const Ref<SpriteRenderer>& layer, std::shared_ptr<Material> mat) {
    if (SpriteRenderer* renderer = layer.Get()) {
        renderer->SetMaterial(std::move(mat));
    }
}

} // namespace

void DressupWomanControl::ChangeHairMat(std::shared_ptr<Material> mat) {
    Wear(mr_Hair, std::move(mat));
}

void DressupWomanControl::ChangeTopMat(std::shared_ptr<Material> mat) {
    Wear(mr_Top, std::move(mat));
}

void DressupWomanControl::ChangeBtmMat(std::shared_ptr<Material> mat) {
    Wear(mr_Btm, std::move(mat));
}

void DressupWomanControl::ChangeSkinMat(std::shared_ptr<Material> matSkin,
                                        std::shared_ptr<Material> matFace) {
    Wear(mr_skin1, std::move(matSkin));
    Wear(mr_Face, std::move(matFace));
}

void DressupWomanControl::ShowPose(int pose) {
    // Tested before the loop, so a bad number cannot leave some layers in a new pose and others in
    // the old one.
    if (pose < 0 || pose >= ContentPaths::kModelPoseCount) {
        Log::Error(kBadPoseLog, pose);
        return;
    }
    // In the order of ContentPaths::kModelParts.
    const Ref<SpriteRenderer>* layers[] = {&mr_skin1, &mr_Face, &mr_Btm, &mr_Top, &mr_Hair};
    // Layers and part names are matched by position alone: `layers` must keep the order and length
    // of kModelParts, or a part's picture lands on the wrong layer.
    for (size_t part = 0; part < ContentPaths::kModelParts.size(); ++part) {
        if (SpriteRenderer* renderer = layers[part]->Get()) {
            renderer->SetSprite(ResourcesManager::Load<Sprite>(
                ContentPaths::ModelPart(pose, ContentPaths::kModelParts[part])));
        }
    }
}

} // namespace pc
