#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "game/core/AudioClipData.h"
#include "game/core/UIBase.h"

namespace pc {

class GameDataModel;
class RectTransform;
class Template;
class Text;

/// The coin counter, on screen for the whole game scene. It shows the saved coin total and
/// animates every change of it, which others write first and then announce: a level's pay
/// (`CoinFlyToPos`) sends a burst of coins from the middle of the screen into the counter, and
/// once they land the number counts up under a "+N" label; spending (`RefreshCoinCount_Minus`)
/// counts it down under a "-N" label. The change is the stored total less the number shown.
class MoneyCountPanel : public UIBase {
public:
    /// The counter's frame, anchored to the top-right corner; it slides in on opening.
    Ref<RectTransform> coinCountBase;
    /// The number shown: the panel's only memory of what it last showed.
    Ref<Text> txt_MoneyCount;
    /// The change label, above the number.
    Ref<Text> txt_plusCoin;
    /// Where the coins land (the counter's coin).
    Ref<RectTransform> targetPos;
    /// One flying coin.
    std::shared_ptr<const Template> coinPref;
    Color plusColor = Color::FromBytes(245, 150, 20);
    Color minusColor = Color::FromBytes(226, 62, 56);
    AudioClipData sfx_coinBrust;
    AudioClipData sfx_coinFlyin;
    /// Canvas units per unit of a coin's random scatter (each axis up to ±1.7 units).
    float coinScatter = 100;

    /// The container of the current burst's coins; empty between bursts.
    Ref<RectTransform> coinFlyRoot;

    static constexpr int kMinCoins = 15;
    static constexpr int kMaxCoinsExclusive = 30;
    /// The counter frame slides in from this anchored x to the next.
    static constexpr float kFrameHiddenX = 80;
    static constexpr float kFrameShownX = -210;

    void OnEnter() override;
    void OnExit() override;

    /// Starts the coin burst (the payload is not read); a burst under way is replaced, coins and
    /// all, so the count goes up once.
    void MoneyFlyToPos();
    /// Counts down to the stored total (the payload is not read).
    void RefreshCoinCount_Minus();
    /// Counts up to the stored total: the end of a burst.
    void RefreshCoinCount_Plus();
    /// One coin of the burst: it scatters from the container's centre, rests, and flies into
    /// the counter.
    void InstantiateCoin();
    /// The number shown; 0 when the text holds none.
    int shownCount() const;
    /// A burst is under way (coins flying, the count not yet started).
    bool isBursting() const { return static_cast<bool>(burst_); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    Routine CoinFlyToPos();
    /// Shows the change label and counts from the number shown to the stored total.
    void CountTo(const char* sign, const Color& color);
    void DestroyCoins();

    WaitSeconds waitforInstInterval{0.01};
    GameDataModel* gameData = nullptr;
    glm::vec2 oriGinPos{0};
    RoutineHandle burst_;
    float counted_ = 0;
    Tween countTween_;
    Tween labelRise_;
    Tween labelFade_;
    Tween frameSlide_;
};

} // namespace pc
