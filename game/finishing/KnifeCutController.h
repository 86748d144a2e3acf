#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioClipData.h"
#include "game/core/LiveInstance.h"

namespace pc {

class GameObject;
class MeshRenderer;
class Texture2D;
class Transform;

/// The knife-cut stage: while the player holds a finger down the knife runs along the rug's
/// outline, once round in `cutTimer` seconds of holding; holds add up across releases. Past
/// `cutTimer` the cut is complete: after the interstitial gate the rug is lifted, the waste frame
/// slides away, the rug is set down and `OnKnifeCutEnd` is raised.
class KnifeCutController : public Component {
public:
    /// The live controller; null while none exists.
    static KnifeCutController* Instance() { return _instance.Get(); }

    /// Logged when the level has no outline (missing picture or no opaque pixel); the knife then
    /// runs round the rug's border square.
    static constexpr const char* kNoOutlineLog = "像素描边图为空！！！";

    /// The knife model that runs along the route. Can be empty (the cut still completes).
    Ref<Transform> knife;
    /// The rug plane: the route's square is centred on it; lifted and set down at the end.
    Ref<Transform> grassPlane;
    /// The waste frame around the rug, moved away at the end. Can be empty.
    Ref<Transform> huakuang;
    /// Seconds of holding to finish the cut, and of one trip round the route.
    float cutTimer = 3;
    /// Seconds of holding so far.
    float timer = 0;
    /// How far ahead along the route the knife looks, as a share of the route.
    float lookAhead = 0.001f;
    AudioClipData sfx_knifeCut;
    /// The current level's outline picture; null when the level has none.
    std::shared_ptr<Texture2D> texture2D;
    /// Side of the square the outline picture is mapped onto, in world units.
    float length = 10;
    /// The cut drawn so far: the outline pixels the knife has passed, the size of the outline
    /// picture; made by the route and shown on the rug. Null before the route is built.
    std::shared_ptr<Texture2D> cutLine;
    /// Draw the level's outline and the cut on the rug's back; they get their pictures when the
    /// route is built. Can be empty.
    Ref<MeshRenderer> outlineView;
    Ref<MeshRenderer> cutLineView;
    /// The rug's cloth, and the waste piece over it (inactive until the cut is complete): once
    /// cut, the cloth keeps only what the outline encloses and the waste piece, the rest of the
    /// cloth, slides away with the frame. Can be empty.
    Ref<MeshRenderer> cloth;
    Ref<MeshRenderer> waste;
    /// The route's places in walk order, and the outline pixels they came from (empty when the
    /// route fell back to the border square).
    std::vector<glm::vec3> knifePath;
    std::vector<glm::ivec2> pixelPath;

    /// Opens the panel and builds the route once (a second start reuses it and keeps `timer`).
    void KnifeCutStart();
    /// 1 once `timer` has reached `cutTimer`, else their ratio.
    float GetProgressRatio() const;
    /// Walks the outline into `pixelPath` and `knifePath`, then builds the route animation.
    void PrintPixelPath();
    /// Puts the knife at the route's start and makes the paused, endless route animation.
    void ApplyPath();

    bool hasRoute() const { return _hasCreate; }
    bool isEnd() const { return _isEnd; }
    /// The knife's route animation; empty until the route is built.
    const Tween& route() const { return cutTween; }

protected:
    void Awake() override;
    void Update() override;

private:
    void PlayRoute();
    void PauseRoute();
    void KnifeCutEnd();
    /// Runs the end animation: lift, frame away, set down, then `OnKnifeCutEnd`.
    void PlayEndSequence();
    /// Makes the cloth the cut-out shape and shows the waste piece around it.
    void SeparateWaste();
    /// Marks the outline pixels passed at the current progress on `cutLine`.
    void DrawCutLine();

    Tween cutTween;
    bool _hasCreate = false;
    bool _isEnd = false;
    /// How many entries of `pixelPath` `cutLine` shows already.
    size_t cutDrawn_ = 0;

    static inline LiveInstance<KnifeCutController> _instance;
};

} // namespace pc
