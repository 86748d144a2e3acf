#include "game/economy/MoneyCountPanel.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/AudioManager.h"
#include "game/core/EventCenter.h"
#include "game/core/GameDataModel.h"
#include "game/core/ModelManager.h"

namespace pc {

namespace {

constexpr float kLabelRise = 50;
constexpr float kLabelSeconds = 1;
constexpr float kCountSeconds = 0.5f;
constexpr float kSlideSeconds = 0.5f;
/// A coin's random scatter per axis, before `coinScatter`.
constexpr float kScatter = 1.7f;
constexpr float kScatterSeconds = 0.2f;
constexpr float kRestSeconds = 0.3f;
constexpr float kFlyInSeconds = 0.5f;
/// From the last coin's start to the count: about when it lands.
constexpr float kLandingSeconds = 1;

void Play(const AudioClipData& clip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySFX(clip);
    }
}

} // namespace

void MoneyCountPanel::Awake() {
    EventCenter& events = EventCenter::Instance();
    events.AddListener<&MoneyCountPanel::MoneyFlyToPos>(MyEventType::CoinFlyToPos, this);
    events.AddListener<&MoneyCountPanel::RefreshCoinCount_Minus>(
        MyEventType::RefreshCoinCount_Minus, this);
    if (RectTransform* label = txt_plusCoin ? txt_plusCoin->rectTransform() : nullptr) {
        oriGinPos = label->anchoredPosition();
    }
    if (Text* number = txt_MoneyCount.Get()) {
        number->SetText("0");
    }
    gameData = ModelManager::GetModel<GameDataModel>();
}

void MoneyCountPanel::OnDestroy() {
    EventCenter& events = EventCenter::Instance();
    events.RemoveListener<&MoneyCountPanel::MoneyFlyToPos>(MyEventType::CoinFlyToPos, this);
    events.RemoveListener<&MoneyCountPanel::RefreshCoinCount_Minus>(
        MyEventType::RefreshCoinCount_Minus, this);
}

void MoneyCountPanel::OnEnter() {
    UIBase::OnEnter();
    if (Text* number = txt_MoneyCount.Get()) {
        number->SetText(fmt::format("{}", gameData ? gameData->CoinCount : 0));
    }
    if (Text* label = txt_plusCoin.Get()) {
        labelRise_.Kill();
        labelFade_.Kill();
        label->rectTransform()->SetAnchoredPosition(oriGinPos);
        label->SetColor(label->color().WithAlpha(1));
        label->gameObject()->SetActive(false);
    }
    if (RectTransform* frame = coinCountBase.Get()) {
        frame->SetAnchoredX(kFrameHiddenX);
        frameSlide_.Kill();
        frameSlide_ = TweenAnchoredX(frame, kFrameShownX, kSlideSeconds).SetEase(Ease::Linear);
    }
}

void MoneyCountPanel::OnExit() {
    UIBase::OnExit();
    burst_ = {};
    DestroyCoins();
}

void MoneyCountPanel::LateUpdate() {
    // Drawn after every other normal panel, so the coins of the settlement land on a counter
    // the player sees; pop-ups and the loading curtain still cover it.
    Transform* self = transform();
    if (Transform* layer = self->parent();
        layer != nullptr && self->GetSiblingIndex() != layer->childCount() - 1) {
        self->SetAsLastSibling();
    }
}

void MoneyCountPanel::MoneyFlyToPos() {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    if (burst_) {
        StopCoroutine(burst_);
    }
    burst_ = StartCoroutine(CoinFlyToPos());
}

Routine MoneyCountPanel::CoinFlyToPos() {
    const int count = Random::Range(kMinCoins, kMaxCoinsExclusive);
    DestroyCoins();
    RectTransform* root = RectTransform::Create("CoinFlyRoot", transform());
    root->Stretch();
    coinFlyRoot = root;
    Play(sfx_coinBrust);
    for (int i = 0; i < count; ++i) {
        InstantiateCoin();
        if (i % 5 == 0) {
            co_await waitforInstInterval;
        }
    }
    co_await WaitSeconds(kLandingSeconds);
    burst_ = {};
    Play(sfx_coinFlyin);
    RefreshCoinCount_Plus();
}

void MoneyCountPanel::InstantiateCoin() {
    RectTransform* root = coinFlyRoot.Get();
    if (root == nullptr || !coinPref) {
        return;
    }
    GameObject* coin = Instantiate(*coinPref, root->transform());
    coin->SetActive(true);
    auto* rect = coin->GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
    const glm::vec2 offset =
        glm::vec2(Random::Range(-kScatter, kScatter), Random::Range(-kScatter, kScatter)) *
        coinScatter;
    // The landing place in the container's own units, from its centre, read now.
    glm::vec2 landing = offset;
    if (RectTransform* target = targetPos.Get()) {
        landing = target->canvasRect().center() - root->canvasRect().center();
    }
    Ref<GameObject> self(coin);
    Sequence flight = Sequence::Create();
    flight.SetTarget(Ref<Object>(coin));
    flight.Append(TweenAnchoredPosition(rect, offset, kScatterSeconds).SetEase(Ease::OutQuad));
    flight.AppendInterval(kRestSeconds);
    flight.Append(TweenAnchoredPosition(rect, landing, kFlyInSeconds).SetEase(Ease::InQuart));
    flight.AppendCallback([self] {
        if (GameObject* landed = self.Get()) {
            landed->SetActive(false);
        }
    });
}

void MoneyCountPanel::RefreshCoinCount_Plus() {
    CountTo("+", plusColor);
}

void MoneyCountPanel::RefreshCoinCount_Minus() {
    CountTo("-", minusColor);
}

void MoneyCountPanel::CountTo(const char* sign, const Color& color) {
    const int shown = shownCount();
    const int total = gameData ? gameData->CoinCount : 0;
    if (Text* label = txt_plusCoin.Get()) {
        label->SetColor(color);
        label->SetText(fmt::format("{}{}", sign, std::abs(total - shown)));
        label->gameObject()->SetActive(true);
        RectTransform* rect = label->rectTransform();
        labelRise_.Kill();
        labelFade_.Kill();
        labelRise_ = TweenAnchoredY(rect, rect->anchoredPosition().y + kLabelRise, kLabelSeconds)
                         .SetEase(Ease::InQuad);
        labelFade_ = TweenColor(label, color.WithAlpha(0), kLabelSeconds).SetEase(Ease::InSine);
    }
    counted_ = static_cast<float>(shown);
    countTween_.Kill();
    countTween_ =
        TweenValue([this] { return counted_; },
                   [this](float value) {
                       counted_ = value;
                       if (Text* number = txt_MoneyCount.Get()) {
                           number->SetText(fmt::format("{}", static_cast<int>(std::floor(value))));
                       }
                   },
                   static_cast<float>(total), kCountSeconds)
            .SetTarget(Ref<Object>(this));
}

int MoneyCountPanel::shownCount() const {
    const Text* number = txt_MoneyCount.Get();
    if (number == nullptr) {
        return 0;
    }
    const std::string& text = number->text();
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void MoneyCountPanel::DestroyCoins() {
    if (RectTransform* root = coinFlyRoot.Get()) {
        GameObject::Destroy(root->gameObject());
    }
    coinFlyRoot = {};
}

} // namespace pc
