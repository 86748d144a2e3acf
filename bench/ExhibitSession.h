#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/GrassEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventCenter.h"
#include "game/core/GameContext.h"
#include "game/exhibit/ExhibitStageController.h"
#include "game/flow/ContentRecords.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/scenes/GameScenes.h"
#include "sdk/SdkServices.h"

namespace pc {

/// The game from a fresh data folder, on level 1 with its rug finished (tufted as the target
/// picture, shaved all over) and the exhibit stage started: what the photograph is taken of.
class ExhibitSession {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit ExhibitSession(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / name) {
        Log::SetEcho(false);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        PlayerPrefs::Open(folder_ / "prefs.sqlite");
        engine_.resources().SetContentFolder(PILECRAFT_CONTENT_DIR);
        RegisterContentRecords(engine_.resources());
        RegisterGameScenes();
        sdk_ = std::make_unique<SdkServices>(SdkSettings{});
        engine_.scenes().LoadNow(kStartSceneName);
        for (int i = 0; i < 3600 && !OnPaintStage(); ++i) {
            engine_.Step(kFrame);
        }
        MainGameController* main = MainGameController::Instance();
        if (main == nullptr || !main->CurCase()) {
            return;
        }
        TuftAsTarget(*main);
        main->ChangeNoGrassTexture();
        ShaveAll(*main);
        EventCenter::Instance().Invoke(MyEventType::OnExhibitStageStart);
        Step(30);
        exhibit_ = ExhibitStageController::Instance();
    }

    ~ExhibitSession() {
        engine_.scenes().UnloadAll();
        sdk_.reset();
        PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
    }

    /// Null when the session did not reach the exhibit.
    ExhibitStageController* exhibit() const { return exhibit_; }
    Engine& engine() { return engine_; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step(kFrame);
        }
    }

private:
    static bool OnPaintStage() {
        MainGameController* main = MainGameController::Instance();
        return main != nullptr && main->curStage() == Stage::Paint;
    }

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

    std::filesystem::path folder_;
    Engine engine_;
    GameContext game_;
    std::unique_ptr<SdkServices> sdk_;
    ExhibitStageController* exhibit_ = nullptr;
};

} // namespace pc
