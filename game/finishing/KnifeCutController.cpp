/*
 * Advances a cut only while a pointer is held. Update adds the held time to `timer`, and that one
 * value drives the progress ratio, the drawn cut line and the end of the stage, while a path tween
 * played and paused with the hold keeps the knife in step. KnifeCutStart has to build the route
 * first, since Update does nothing without it. Passing `cutTimer` leads once through KnifeCutEnd
 * to the end sequence, whose last step raises the event.
 */
#include "game/finishing/KnifeCutController.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/PanelName.h"
#include "game/core/UIManager.h"
#include "game/finishing/KnifeRoute.h"
#include "game/flow/LevelCase.h"
#include "game/flow/MainGameController.h"
#include "game/services/AdMediation.h"

namespace pc {

namespace {

/// One subdivision per route segment in the animation's length table.
constexpr int kPathResolution = 1;
/// The end animation: the rug lifts by this, the frame slides this far back.
constexpr glm::vec3 kLift{0, 1, 0};
constexpr glm::vec3 kFrameAway{0, 0, 50};
constexpr float kLiftSeconds = 0.5f;
constexpr float kFrameSeconds = 1.0f;
constexpr float kFrameOvershoot = 0.3f;
constexpr Color kCutInk = Color::FromBytes(58, 40, 34);

// A held left button or any finger counts, so the cut runs with a mouse as well as by touch.
bool PrimaryPointerHeld() {
    return Input::GetMouseButton(0) || Input::touchCount() > 0;
}

} // namespace

void KnifeCutController::Awake() {
    _instance = this;
}

void KnifeCutController::KnifeCutStart() {
    MainGameController* main = MainGameController::Instance();
    // The picture stays null without a current level, and a first start then builds the border
    // square route.
    texture2D = main != nullptr && main->CurCase() ? main->CurCase()->pixelTex : nullptr;
    UIManager::Instance().OpenUI(PanelName::KnifeCutPanel);
    if (!_hasCreate) {
        PrintPixelPath();
        timer = 0;
        Log::Info("生成路径");
    }
    Log::Info("路径以生成");
}

float KnifeCutController::GetProgressRatio() const {
    // A `cutTimer` of zero or less counts as finished, which also avoids dividing by zero. The
    // last frame can carry `timer` past the limit, so the result is held at 1; 1.5 of 3 seconds
    // gives 0.5.
    if (cutTimer <= 0 || timer >= cutTimer) {
        return 1;
    }
    return timer / cutTimer;
}

void KnifeCutController::PrintPixelPath() {
    Transform* plane = grassPlane.Get();
    const glm::vec3 centre = plane != nullptr ? plane->position() : glm::vec3(0);
    // Everything derived from the picture is emptied first. On the fallback route `pixelPath`
    // stays empty and `cutLine` null, which is how DrawCutLine and SeparateWaste know there is
    // nothing to draw or separate.
    pixelPath.clear();
    knifePath.clear();
    cutLine.reset();
    cutDrawn_ = 0;
    if (texture2D == nullptr || !KnifeRoute::HasOutline(*texture2D)) {
        // Without an outline the knife still has a route: the rug's border square, so the stage
        // can be finished.
        Log::Error(kNoOutlineLog);
        knifePath = KnifeRoute::BorderSquare(centre, length);
    } else {
        pixelPath = KnifeRoute::WalkOutline(*texture2D);
        const glm::ivec2 size(texture2D->width(), texture2D->height());
        knifePath = KnifeRoute::Waypoints(pixelPath, size, centre, length);
        cutLine = Texture2D::Create(size.x, size.y, TextureFormat::RGBA32, "knifeCutLine");
        if (MeshRenderer* view = outlineView.Get()) {
            view->material()->SetMainTexture(texture2D);
        }
        if (MeshRenderer* view = cutLineView.Get()) {
            view->material()->SetMainTexture(cutLine);
        }
    }
    ApplyPath();
}

void KnifeCutController::ApplyPath() {
    Transform* moved = knife.Get();
    if (moved != nullptr && !knifePath.empty()) {
        moved->SetPosition(knifePath.front());
        // Even speed: the knife stands where the cut line (drawn by holding time) has got to.
        cutTween = TweenPath(moved, knifePath, cutTimer, kPathResolution, lookAhead)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1);
        // Starts paused: PlayRoute sets it going on the first held frame.
        cutTween.Pause();
    } else {
        Log::Error("KnifeCutController.ApplyPath: no knife to move; the cut runs unseen");
    }
    // Set even when no knife could be placed, because Update waits for it; the cut then runs on
    // held time alone.
    _hasCreate = true;
}

void KnifeCutController::Update() {
    MainGameController* main = MainGameController::Instance();
    if (main == nullptr || main->curStage() != Stage::KnifeCut || !_hasCreate || _isEnd) {
        return;
    }
    if (!PrimaryPointerHeld()) {
        PauseRoute();
        return;
    }
    PlayRoute();
    timer += Time::deltaTime();
    // Drawn before the end check, so the frame that passes `cutTimer`, where the ratio is 1, still
    // marks the last pixels.
    DrawCutLine();
    if (timer > cutTimer) {
        KnifeCutEnd();
    }
}

void KnifeCutController::PlayRoute() {
    // Called on every held frame, so the guard lets the sound and the tween start only on the
    // change from paused to playing. An inactive tween also returns here, so no sound is started
    // without a route animation.
    if (!cutTween.IsActive() || cutTween.IsPlaying()) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(sfx_knifeCut);
    }
    cutTween.Play();
}

void KnifeCutController::PauseRoute() {
    // Called on every frame without a hold; once the route is paused there is nothing left to
    // stop.
    if (!cutTween.IsPlaying()) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && audio->SFXIsPlaying()) {
        audio->StopCurSFX();
    }
    cutTween.Pause();
}

void KnifeCutController::DrawCutLine() {
    if (!cutLine || pixelPath.empty()) {
        return;
    }
    // Rounds up, so the line is never behind the knife's share of the pixels: 10 pixels at ratio
    // 0.25 give 2.5, hence 3 drawn. The `min` below keeps the index inside the path.
    const auto passed =
        static_cast<size_t>(std::ceil(GetProgressRatio() * static_cast<float>(pixelPath.size())));
    const size_t target = std::min(passed, pixelPath.size());
    // Frames that reach no new pixel leave the texture alone and skip `Apply`.
    if (target <= cutDrawn_) {
        return;
    }
    // `cutDrawn_` carries over between frames, so each path entry is drawn once.
    for (; cutDrawn_ < target; ++cutDrawn_) {
        cutLine->SetPixel(pixelPath[cutDrawn_].x, pixelPath[cutDrawn_].y, kCutInk);
    }
    cutLine->Apply();
}

// Splits the cloth into two complementary pictures of the outline's size, using a flood fill for
// the outside. Pixels outside are clear on the cloth and white on the waste, enclosed ones the
// reverse, and outline pixels are white on both.
void KnifeCutController::SeparateWaste() {
    MeshRenderer* rugCloth = cloth.Get();
    MeshRenderer* wastePiece = waste.Get();
    // Fewer than two walked pixels enclose nothing, so the cloth stays whole and the waste piece
    // is not shown.
    if (rugCloth == nullptr || wastePiece == nullptr || texture2D == nullptr ||
        pixelPath.size() < 2) {
        return;
    }
    const std::vector<bool> outside = KnifeRoute::OutsideOfOutline(*texture2D);
    const int width = texture2D->width();
    const int height = texture2D->height();
    // Read before the cloth's material is replaced below, so both pieces get the colour it had.
    const Color colour = rugCloth->sharedMaterial()->color();
    auto kept = Texture2D::Create(width, height, TextureFormat::RGBA32, "clothCut");
    auto cutOff = Texture2D::Create(width, height, TextureFormat::RGBA32, "clothWaste");
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const bool isWaste = outside[static_cast<size_t>(row) * width + col];
            kept->SetPixel(col, row, isWaste ? Color::clear() : Color::white());
            // The waste also covers the outline, so the two blended edges leave no gap between.
            const bool onOutline = texture2D->GetPixel(col, row).a > KnifeRoute::kOutlineAlpha;
            cutOff->SetPixel(col, row, isWaste || onOutline ? Color::white() : Color::clear());
        }
    }
    kept->Apply();
    cutOff->Apply();
    // The cloth gets a new material, so the cut-out picture is not written into the shared one.
    auto keptMaterial = Material::Create("Transparent");
    keptMaterial->SetMainTexture(kept);
    keptMaterial->SetColor(colour);
    rugCloth->SetMaterial(keptMaterial);
    wastePiece->material()->SetMainTexture(cutOff);
    wastePiece->material()->SetColor(colour);
    wastePiece->gameObject()->SetActive(true);
}

void KnifeCutController::KnifeCutEnd() {
    // Set first so that Update returns from now on: holding during the interstitial neither
    // advances the cut nor ends it again. The route has to be paused here for the same reason.
    _isEnd = true;
    PauseRoute();
    // The controller may be destroyed before the callback runs, so the lambda keeps a `Ref` and
    // checks it.
    Ref<KnifeCutController> self(this);
    auto afterAd = [self] {
        if (KnifeCutController* controller = self.Get()) {
            controller->PlayEndSequence();
        }
    };
    if (AdMediation* ads = AdMediation::AD()) {
        ads->ShowInterstitial("Interstitial", afterAd);
    } else {
        // Without an ad service the end sequence starts at once, so the stage does not wait for a
        // callback.
        afterAd();
    }
}

void KnifeCutController::PlayEndSequence() {
    if (Transform* moved = knife.Get()) {
        moved->gameObject()->SetActive(false);
    }
    SeparateWaste();
    Sequence sequence = Sequence::Create();
    sequence.SetTarget(Ref<Object>(this));
    Transform* plane = grassPlane.Get();
    // Taken before anything moves, since both the lift and the set-down are measured from it.
    const glm::vec3 p0 = plane != nullptr ? plane->position() : glm::vec3(0);
    auto planeMove = [&sequence, plane](const glm::vec3& to) {
        if (plane != nullptr) {
            sequence.Append(TweenPosition(plane, to, kLiftSeconds));
        } else {
            // A missing plane is replaced by an equal pause, so the later steps keep their timing.
            sequence.AppendInterval(kLiftSeconds);
        }
    };
    planeMove(p0 + kLift);
    if (Transform* frame = huakuang.Get()) {
        sequence.Append(TweenPosition(frame, frame->position() - kFrameAway, kFrameSeconds)
                            .SetEase(Ease::InBack, kFrameOvershoot));
    } else {
        sequence.AppendInterval(kFrameSeconds);
    }
    if (MeshRenderer* wastePiece = waste.Get()) {
        // The waste goes with the frame; where it starts is read when the frame starts, at the
        // top of the lift.
        Transform* piece = wastePiece->transform();
        // The target is computed now, before the lift, so `kLift` is added here: a piece at (0, 0,
        // 0) ends at (0, 1, -50).
        sequence.Join(TweenPosition(piece, piece->position() + kLift - kFrameAway, kFrameSeconds)
                          .SetEase(Ease::InBack, kFrameOvershoot));
    }
    planeMove(p0);
    // Reached after 0.5 + 1 + 0.5 = 2 seconds of steps, with or without the plane and the frame.
    sequence.AppendCallback([] { EventCenter::Instance().Invoke(MyEventType::OnKnifeCutEnd); });
}

} // namespace pc
