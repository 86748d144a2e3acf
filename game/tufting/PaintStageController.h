#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Hash.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AudioClipData.h"

namespace pc {

class Animator;
class Camera;
class ChangeCounter;
class DecalPainter;
class EventPayload;
class LevelCase;
class PaintCameraMove;
class PaintCirclePoint;
class PaintMask;
class RopeController;
class SpriteRenderer;
class Transform;
class TriggerArea;

/// The tufting stage. The player holds a finger on the rug; after a warm-up ring fills, the gun
/// tufts the yarn colour into the rug, one stamp per frame, confined to the stencil area the
/// stroke meets first. Point mode stamps under the cursor as it follows the finger; fill mode
/// fills the stroke's area along a precomputed grid, one grid point per frame. Undo takes back
/// whole strokes; start over clears the rug.
///
/// Input arrives through PaintCameraMove's callbacks (read in Update); the stamp of a frame is
/// made in LateUpdate, so it lands where the finger is in that frame. The stage panel talks to
/// it through the event bus.
class PaintStageController : public Component {
public:
    /// The scene's controller; null while none exists.
    static PaintStageController* Instance() { return _instance.Get(); }

    // Scene settings

    /// The cursor; its position is the tuft point.
    Ref<PaintCirclePoint> paintPointControl;
    /// The yarn rope; its material takes the yarn colour.
    Ref<RopeController> rope;
    /// Screen pixels between the finger and the point the cursor aims at, upward.
    float touchOffsetY = 50;
    Ref<PaintCameraMove> paintCameraControl;
    /// The decal of fill mode (its shape and radius are settings; its colour is set here).
    Ref<DecalPainter> fillDecal;
    /// The decal of point mode (radius and colour are set here).
    Ref<DecalPainter> pointDecal;
    /// Warm-up length of a stroke, in seconds.
    float startPaintingTimer = 1;
    /// The gun's animator, whose bool "Painting" is true while tufting. Can be empty.
    Ref<Animator> gunAnim;
    /// The fill grid's columns and rows.
    int columnPointCount = 10;
    int rowPointCount = 10;
    /// Layers of the area colliders.
    uint32_t triigerArea = 0;
    /// Shows the level's outline drawing over the rug. Can be empty.
    Ref<SpriteRenderer> sp_outline;
    /// Confines paint to the whole stencil while no area is current.
    Ref<PaintMask> defaultMask;
    /// Every area slot of the scene, in order.
    std::vector<Ref<TriggerArea>> sceneMasks;
    /// Compares the rug with the level's reference. Can be empty.
    Ref<ChangeCounter> _paintCounter;
    AudioClipData sfx_tuftingLoop;
    /// Layers of the rug's paint plane collider, the surface the cursor moves on.
    uint32_t paintPlaneLayer = 0;
    /// In fill mode, the cursor jumps to each grid point as it is filled.
    bool gunFollow = false;

    // Set up by the main controller

    /// Takes the level's masks, outline and counter.
    void InitCase(const LevelCase& curCase);
    /// Casts the fill grid from the rug's corner markers (element 0 the origin, 1 and 2 the two
    /// directions; the rays go down element 0's up axis). Fewer than three markers: logged,
    /// the grid is left empty.
    void InitFillPaintPoints(const std::vector<Ref<Transform>>& quadPos);
    /// The counter's ratio, 0 to 1; 0 without a counter.
    float GetRatio() const;

    // State

    /// A stroke is in progress (the stage panel ignores its buttons meanwhile).
    bool isPainting() const;
    /// The main controller's stage is Paint.
    bool isOnPaintingStage() const;
    bool fillMode() const { return fillMode_; }
    bool isGamePause() const { return isGamePause_; }
    /// The warm-up of the current stroke has finished.
    bool progressSlidingCompelete() const { return progressSlidingCompelete_; }
    float slidingTimer() const { return slidingTimer_; }
    /// The finger point last reported, in screen points.
    glm::vec2 screenPos() const { return screenPos_; }
    /// The area of the current stroke; empty when there is none.
    TriggerArea* curMaskArea() const;
    /// The areas of the current level, a prefix of sceneMasks.
    const std::vector<Ref<TriggerArea>>& allActiveMask() const { return allActiveMask_; }
    /// Areas entered by fill strokes, newest last.
    const std::vector<Ref<TriggerArea>>& fillModeMaskHistory() const {
        return fillModeMaskHistory_;
    }
    /// The fill grid points over an area collider, and their texture coordinates, in fill order.
    const std::vector<glm::vec3>& points() const { return _points; }
    const std::vector<glm::vec2>& pointsCoords() const { return _pointsCoords; }
    /// Strokes whose warm-up completed since the controller was made.
    int strokeCount() const { return strokeCount_; }

    // Input callbacks

    void StartPainting(glm::vec2 point);
    void GetPaintingScreenVec(glm::vec2 point);
    /// The finger is lifted: the stroke ends.
    void LeavePainting();

    // Event handlers

    /// Point mode with the payload's radius.
    void OnPaintDecalRadiusChange(const EventPayload& payload);
    /// The payload's colour becomes the yarn colour.
    void OnPaintDecalColorChange(const EventPayload& payload);
    void OnChooseFillDecal();
    /// Starts the rug over: the starting texture, no fill progress, nothing left to undo.
    void OnRedoButtonClick();
    void PausePaintStage();
    void ResumePaintStage();
    /// Takes back the last stroke not yet undone.
    void UndoPaint();
    void OnPaintStageEnd();

    // One painting frame and its steps

    void Paint();
    /// Moves the cursor to the point aimed at (teleport) or toward it, then clamps it to the rug.
    /// Returns whether the aimed point is on the rug (off it, the cursor stays put).
    bool GunMove(bool teleport, bool offset);
    /// Looks for the area under the cursor; returns whether the stroke now has one.
    bool AreaCheck_PaintMode();
    void AreaCheck_FillMode();
    void PaintPoint();
    void AutoPaint();
    /// Ends the current area of the stroke: no area mask, the default mask, no loop sound.
    void ClearMaskStates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void CompleteWarmUp();
    /// Finds the area at the point where the camera's ray through the cursor meets the area
    /// colliders; `recordFill` pushes it on the fill history.
    void AreaCheck(bool recordFill);
    void StampAt(DecalPainter& decal, const glm::vec3& position);
    void SetGunPainting(bool painting);
    Transform* paintPoint() const;

    static inline Ref<PaintStageController> _instance;

    std::vector<glm::vec3> _points;
    std::vector<glm::vec2> _pointsCoords;
    std::vector<Ref<TriggerArea>> allActiveMask_;
    Ref<TriggerArea> curMaskArea_;
    std::vector<Ref<TriggerArea>> fillModeMaskHistory_;
    bool fillMode_ = false;
    int32_t paintingHash = StringToHash("Painting");
    bool isGamePause_ = false;
    Ref<Camera> mainCamera;
    bool firstPainting = true;
    bool progressSlidingCompelete_ = false;
    float slidingTimer_ = 0;
    glm::vec2 screenPos_{0};
    int strokeCount_ = 0;
};

} // namespace pc
