#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/GameTest.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/exhibit/DressupController.h"
#include "game/exhibit/DressupWomanControl.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/DressUpItem.h"
#include "game/scenes/GameSceneWoman.h"
#include "game/scenes/PanelTemplates.h"

namespace pc::test {

/// The model's two copies and the outfit's controller as the game scene builds them, over the
/// generated content (item 0 of each class owned from the start, the rest locked).
class DressupFixture : public GameTest {
protected:
    void SetUp() override {
        engine.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine.resources());
        RegisterPanelTemplates(engine.templates());
    }

    /// Loads a scene of the dress-up at the origin, built as the game scene builds it, and runs
    /// the frame in which the outfit is put on.
    void Build() {
        SceneManager::RegisterScene("Dressup", [this](Scene&) {
            objects = BuildDressup(GameObject::Create("exhibitStageBase")->transform());
        });
        SceneManager::LoadSceneAsync("Dressup");
        Frames(2);
        controller = objects.controller.Get();
        ASSERT_NE(controller, nullptr);
    }

    static std::vector<std::shared_ptr<DressUpItem>> Items(int slot) {
        return DressUpItemsOf(slot);
    }

    /// Both copies wear item `outfit[slot]` of every slot: the body and the face the skin's two
    /// materials.
    void ExpectWears(const DressupController::Outfit& outfit) {
        auto material = [](const Ref<SpriteRenderer>& layer) {
            return layer ? layer->sharedMaterial().get() : nullptr;
        };
        auto hair = Items(DressupController::kHair).at(outfit[0]);
        auto bottom = Items(DressupController::kBottom).at(outfit[1]);
        auto top = Items(DressupController::kTop).at(outfit[2]);
        auto skin = Items(DressupController::kSkin).at(outfit[3]);
        for (const WomanObjects* copy : {&objects.woman, &objects.photoWoman}) {
            const DressupWomanControl& model = *copy->dressup;
            EXPECT_EQ(material(model.mr_Hair), hair->materials[0].get()) << hair->itemName;
            EXPECT_EQ(material(model.mr_Btm), bottom->materials[0].get()) << bottom->itemName;
            EXPECT_EQ(material(model.mr_Top), top->materials[0].get()) << top->itemName;
            EXPECT_EQ(material(model.mr_skin1), skin->materials[0].get()) << skin->itemName;
            EXPECT_EQ(material(model.mr_Face), skin->materials[1].get()) << skin->itemName;
        }
    }

    DressupObjects objects;
    DressupController* controller = nullptr;
};

} // namespace pc::test
