#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/Png.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/core/LiveInstance.h"

namespace pc {

class Camera;
class Canvas;
class EventPayload;
class ExhibitRugPrint;
class ExhibitStencilItem;
class ParticleSystem;
class RectTransform;
class RenderTexture;
class SpriteRenderer;
class Text;
class Transform;
class WomanControl;

/// The exhibit stage: the finished rug shown printed on one of six display objects before a
/// coloured backdrop, beside the model in one of six poses. The player switches objects
/// (ChangeExhibitStencil) and confirms (OnExhibitStageEnd): then the photo card is laid out, the
/// settlement panel opens and the photograph is taken and stored under the level's number, the
/// level counted as complete and paid.
class ExhibitStageController : public Component {
public:
    /// Logged when the photo card of the object and pose is not in the content.
    static constexpr const char* kNoPhotoCaseLog = "未找到PhotoCase";
    /// Coins paid for a finished level.
    static constexpr int kLevelCoins = 80;
    /// The photo card's format: object type, object type, pose.
    static constexpr const char* kPhotoCaseFormat = "{0}/PhotoCase_{1}_{2}";
    static constexpr const char* kPhotoTitleFormat = "My rug \u00b7 Level {}";
    /// The encoder settings of the stored photograph (bench/exhibit_photo_bench measures them).
    static constexpr PngOptions kPhotoPng{1, PngFilter::None};

    /// The live controller; null while none exists.
    static ExhibitStageController* Instance() { return _instance.Get(); }

    /// The model beside the display; can be empty (the stage runs without her).
    Ref<WomanControl> woman;
    /// The rug's root in the exhibit, mounted on the chosen display object.
    Ref<Transform> grassPlaneRoot;
    Ref<ParticleSystem> vfx_smoke;
    /// The parent of the photo card.
    Ref<RectTransform> photoUIPanel;
    Ref<SpriteRenderer> sp_bg;
    Color bgColor = Color::white();
    int exhibitVCamIndex = 8;
    /// The photograph: the photo card with the exhibit camera's view in its window.
    std::shared_ptr<RenderTexture> photoRt;
    std::vector<Ref<ExhibitStencilItem>> allStencilItems;
    bool isOnExhibitStage = false;
    int randIdx = 0;

    /// The camera of the photograph (the exhibit view) and the picture it takes, which the
    /// photo canvas shows in the card's window; the photo canvas is drawn only into photoRt.
    Ref<Camera> photoCamera;
    std::shared_ptr<RenderTexture> viewRt;
    Ref<Canvas> photoCanvas;
    /// The photograph's title above the card, naming the level.
    Ref<Text> txt_photoTitle;

    int curChooseId() const { return _curChooseId; }

    /// Switches the display object; the one shown already changes nothing.
    void ChangeExhibitStencil(int id);
    /// The PNG file of the whole of `rt`, read back through the active render target (which is
    /// left set to `rt`). Empty when it cannot be encoded (logged).
    static std::vector<uint8_t> GetPngData(const std::shared_ptr<RenderTexture>& rt);
    /// Lays out the photo card of the shown object and the pose in the photo panel, coloured
    /// with the backdrop; logs kNoPhotoCaseLog and lays out nothing when the content lacks it.
    void GeneratePhotoCase();
    /// Takes the photograph into photoRt: the exhibit camera's view, then the photo canvas.
    void RenderPhoto();
    /// Titles the photograph with the level, takes it and stores its PNG under the level's number.
    void SaveSettlePicToLocal(int level);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnExhibitStageStart();
    void OnExhibitStageEnd();
    void OnChangeExhibitStencil(const EventPayload& payload);
    void MountRug(int id);
    void SetStencilActive(int id, bool active);
    ExhibitStencilItem* Stencil(int id) const;
    Routine DelaySave();

    static inline LiveInstance<ExhibitStageController> _instance;

    int _curChooseId = 0;
    Ref<Component> photoCard_;
};

} // namespace pc
