#pragma once

#include <memory>
#include <string>

#include "FreshGame.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/GrassEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "game/core/EventCenter.h"
#include "game/exhibit/ExhibitStageController.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"

namespace pc {

/// The game from a fresh data folder, on level 1 with its rug finished (tufted as the target
/// picture, shaved all over) and the exhibit stage started: what the photograph is taken of.
class ExhibitSession {
public:
    explicit ExhibitSession(const std::string& name) : game_(name) {
        game_.Start();
        game_.RunTo(Stage::Paint, 3600);
        MainGameController* main = MainGameController::Instance();
        if (main == nullptr || !main->CurCase()) {
            return;
        }
        TuftAsTarget(*main);
        main->ChangeNoGrassTexture();
        ShaveAll(*main);
        EventCenter::Instance().Invoke(MyEventType::OnExhibitStageStart);
        game_.Step(30);
        exhibit_ = ExhibitStageController::Instance();
    }

    /// Null when the session did not reach the exhibit.
    ExhibitStageController* exhibit() const { return exhibit_; }
    Engine& engine() { return game_.engine(); }
    void Step(int frames) { game_.Step(frames); }

private:
    /// Every texel of the paint plane takes the target picture's colour where it has one.
    static void TuftAsTarget(MainGameController& main) {
        PaintableTexture* paint = main.PaintTexture();
        const std::shared_ptr<Sprite>& target = main.CurCase()->sprite_target;
        if (paint == nullptr || !target) {
            return;
        }
        Texture2D& texels = *paint->texture();
        const Texture2D& picture = *target->texture();
        for (int y = 0; y < texels.height(); ++y) {
            for (int x = 0; x < texels.width(); ++x) {
                Color c = picture.GetPixelBilinear((x + 0.5f) / texels.width(),
                                                   (y + 0.5f) / texels.height());
                if (c.a > 0.5f) {
                    texels.SetPixel(x, y, c.WithAlpha(1));
                }
            }
        }
        texels.Apply();
    }

    static void ShaveAll(MainGameController& main) {
        MeshRenderer* grass = main.mr_grass.Get();
        std::shared_ptr<Texture2D> shaved =
            grass && grass->sharedMaterial()
                ? grass->sharedMaterial()->GetTexture(GrassEffect::kShavedTexture)
                : nullptr;
        if (shaved) {
            shaved->Fill(Color::white());
            shaved->Apply();
        }
    }

    FreshGame game_;
    ExhibitStageController* exhibit_ = nullptr;
};

} // namespace pc
