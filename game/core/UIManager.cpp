/*
 * Turns panel names into live panel objects and moves them between open and closed. The opening
 * and closing calls first bind the canvas, which empties the three containers if the old canvas is
 * gone, so what they read next belongs to the canvas in use. dicUI caches the panels made,
 * normalUI holds the normal ones opened so far, and stackUI orders the open pop-ups. Whether
 * normal panels take touches follows from whether stackUI has a live top.
 */
#include "game/core/UIManager.h"

#include <algorithm>

#include "engine/assets/ResourceStore.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/core/LoadingPanel.h"

namespace pc {

namespace {

constexpr const char* kCanvasName = "UI_Canvas";
constexpr const char* kCanvasTemplate = "UI/UI_Canvas";

std::string TemplatePath(PanelName name) {
    return "UI/Panel/" + std::string(PanelNameText(name));
}

// Accepts null, so callers can pass a reference whose panel is gone.
bool IsOpen(const UIBase* panel) {
    return panel != nullptr && panel->gameObject()->activeSelf();
}

} // namespace

// Canvas

bool UIManager::EnsureCanvas() {
    // Losing just one layer is enough to bind again, since panels are parented to the layers
    // directly.
    if (canvasObject_ && _canvas && _normal && _pop && _overlay) {
        return true;
    }
    // Whatever was made under a canvas that is gone went with it.
    dicUI.clear();
    normalUI.clear();
    stackUI.clear();
    GameObject* canvas = FindOrMakeCanvas();
    if (canvas == nullptr) {
        Log::Error(kNoCanvasLog, kCanvasName, kCanvasTemplate);
        return false;
    }
    // The cached panels sit below this canvas, so it has to survive scene loads or they would go
    // with it.
    GameObject::DontDestroyOnLoad(canvas);
    canvasObject_ = canvas;
    _canvas = canvas->transform()->Find("UIManagerCanvas");
    Transform* layers = _canvas.Get();
    // Without the 'UIManagerCanvas' child all three layers become null, so the single check below
    // covers each incomplete canvas. The next call then tries to bind again.
    _normal = layers ? layers->Find("Normal") : nullptr;
    _pop = layers ? layers->Find("Pop") : nullptr;
    _overlay = layers ? layers->Find("Overlay") : nullptr;
    if (!_normal || !_pop || !_overlay) {
        Log::Error("UIManager: '{}' needs a child 'UIManagerCanvas' holding 'Normal', 'Pop' and "
                   "'Overlay'",
                   kCanvasName);
        return false;
    }
    return true;
}

GameObject* UIManager::FindOrMakeCanvas() const {
    if (GameObject* found = GameObject::Find(kCanvasName)) {
        return found;
    }
    std::shared_ptr<Template> source = Resources::Load<Template>(kCanvasTemplate);
    return source ? Instantiate(*source) : nullptr;
}

// Panels

UIBase* UIManager::LoadUIBase(PanelName name) {
    if (!EnsureCanvas()) {
        return nullptr;
    }
    // An entry whose panel was destroyed reads as null and falls through: the panel is made again
    // and its entry overwritten.
    if (auto it = dicUI.find(name); it != dicUI.end() && it->second) {
        return it->second.Get();
    }
    std::string path = TemplatePath(name);
    std::shared_ptr<Template> source = Resources::Load<Template>(path);
    if (!source) {
        Log::Error(kNoTemplateLog, path);
        return nullptr;
    }
    // Made under the canvas root first, because the layer is known only once the instance's
    // panelType can be read.
    GameObject* object = Instantiate(*source, _canvas.Get());
    UIBase* panel = object->GetComponent<UIBase>();
    // An object without a UIBase could not be opened or closed from here, so it is destroyed and
    // left out of dicUI.
    if (panel == nullptr) {
        Log::Error(kNotAPanelLog, path);
        GameObject::Destroy(object);
        return nullptr;
    }
    Transform* layer = panel->panelType == PanelType::Pop       ? _pop.Get()
                       : panel->panelType == PanelType::Overlay ? _overlay.Get()
                                                                : _normal.Get();
    object->transform()->SetParent(layer, false);
    // A panel made here stays closed until it is opened.
    object->SetActive(false);
    dicUI[name] = panel;
    Log::Debug(kPanelMadeLog, path);
    return panel;
}

void UIManager::OpenUI(PanelName name) {
    UIBase* panel = LoadUIBase(name);
    if (panel == nullptr) {
        return;
    }
    if (panel->panelType == PanelType::Pop) {
        panel->transform()->SetParent(_pop.Get(), false);
        panel->transform()->SetAsLastSibling();
        // The old top is paused before the push; afterwards TopPopUp would return the new panel.
        // With A open, opening B pauses A, makes the stack A, B and enters B.
        if (UIBase* below = TopPopUp()) {
            below->OnPause();
        }
        stackUI.push_back(panel);
        panel->OnEnter();
    } else if (panel->panelType == PanelType::Normal) {
        panel->transform()->SetParent(_normal.Get(), false);
        normalUI[name] = panel;
        panel->OnEnter();
    }
    // Comes last because OnEnter has just let the panel receive touches: a normal panel opened
    // while a pop-up is up is paused again here.
    RefreshNormalPanels();
}

void UIManager::CloseNormalUI(PanelName name) {
    // Closing a panel that was never made makes it first, already closed, and so changes nothing
    // on screen.
    UIBase* panel = LoadUIBase(name);
    if (panel == nullptr) {
        return;
    }
    if (panel->panelType != PanelType::Normal) {
        Log::Error(kNotNormalPanelLog, PanelNameText(name));
        return;
    }
    if (IsOpen(panel)) {
        panel->OnExit();
    }
}

void UIManager::ClosePopUI() {
    // The result can be ignored: a failed binding has already emptied the containers, so the steps
    // below find nothing to close.
    EnsureCanvas();
    if (TopPopUp() == nullptr) {
        Log::Warning(kNoPopUpLog);
        ResumeAllNormalPanel();
        return;
    }
    // Known to be live, since TopPopUp has just dropped any destroyed entries from the end of the
    // stack.
    UIBase* closing = stackUI.back().Get();
    stackUI.pop_back();
    if (IsOpen(closing)) {
        closing->OnExit();
    }
    // With A under B, closing B resumes A alone and the normal panels stay paused; closing A then
    // resumes them.
    if (UIBase* uncovered = TopPopUp()) {
        uncovered->OnResume();
        return;
    }
    ResumeAllNormalPanel();
}

void UIManager::CloseAllNormalUI() {
    EnsureCanvas();
    for (auto& [name, panel] : normalUI) {
        if (IsOpen(panel.Get())) {
            panel->OnExit();
        }
    }
}

void UIManager::PauseAllNormalPanel() {
    for (auto& [name, panel] : normalUI) {
        if (panel) {
            panel->OnPause();
        }
    }
}

void UIManager::ResumeAllNormalPanel() {
    for (auto& [name, panel] : normalUI) {
        if (panel) {
            panel->OnResume();
        }
    }
}

// Loading curtain

void UIManager::OpenLoadingPanel() {
    UIBase* panel = LoadUIBase(PanelName::LoadingPanel);
    if (panel == nullptr) {
        return;
    }
    panel->transform()->SetParent(_overlay.Get(), false);
    panel->OnEnter();
    PauseAllNormalPanel();
}

void UIManager::OpenLoadingPanel(std::function<void()> onFadeIndone) {
    // GameStartLoading belongs to LoadingPanel, hence the cast. A panel that failed to load is
    // null and ends in the same branch, after LoadUIBase's own error line.
    auto* panel = dynamic_cast<LoadingPanel*>(LoadUIBase(PanelName::LoadingPanel));
    if (panel == nullptr) {
        Log::Error("UIManager: the template at 'UI/Panel/LoadingPanel' holds no LoadingPanel");
        return;
    }
    panel->transform()->SetParent(_overlay.Get(), false);
    panel->GameStartLoading(std::move(onFadeIndone));
    PauseAllNormalPanel();
}

void UIManager::CloseLoadingPanel() {
    EnsureCanvas();
    // Looks in dicUI instead of calling LoadUIBase, so that closing a curtain that was never
    // opened does not make one.
    auto it = dicUI.find(PanelName::LoadingPanel);
    if (it == dicUI.end() || !IsOpen(it->second.Get())) {
        return;
    }
    it->second->OnExit();
    RefreshNormalPanels();
}

// State

int UIManager::GetPopStackCount() const {
    // The size alone would be too high: TopPopUp removes destroyed panels only from the end, so a
    // stack of A, a destroyed panel and B has three entries but counts as 2.
    return static_cast<int>(
        std::count_if(stackUI.begin(), stackUI.end(), [](const Ref<UIBase>& p) { return !!p; }));
}

std::vector<std::string> UIManager::OpenPanelNames() const {
    std::vector<std::string> names;
    for (const auto& [name, panel] : dicUI) {
        if (IsOpen(panel.Get())) {
            names.emplace_back(PanelNameText(name));
        }
    }
    return names;
}

bool UIManager::IsPanelOpen(PanelName name) const {
    auto found = dicUI.find(name);
    return found != dicUI.end() && IsOpen(found->second.Get());
}

UIBase* UIManager::TopPopUp() {
    while (!stackUI.empty() && !stackUI.back()) {
        stackUI.pop_back();
    }
    return stackUI.empty() ? nullptr : stackUI.back().Get();
}

void UIManager::RefreshNormalPanels() {
    if (TopPopUp() == nullptr) {
        ResumeAllNormalPanel();
    } else {
        PauseAllNormalPanel();
    }
}

} // namespace pc
