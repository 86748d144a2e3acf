#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/PanelName.h"
#include "game/core/Singleton.h"
#include "game/core/UIBase.h"

namespace pc {

class GameObject;
class Transform;

/// Opens and closes the panels by name. Panels are made once from their templates
/// ("UI/Panel/" + name) and kept under the persistent canvas "UI_Canvas", on one of its three
/// layers. Open pop-ups form a stack: its top receives touches, and while it is not empty every
/// normal panel is paused. The loading curtain sits on the overlay layer, outside both.
///
/// The canvas is bound on first use: the scene's "UI_Canvas" if there is one, else an instance
/// of the template "UI/UI_Canvas". Should the canvas be gone, the panels of the old one are
/// forgotten and the canvas is bound afresh.
class UIManager : public Singleton<UIManager> {
public:
    /// Opens the panel on its layer (an overlay panel is only made): a pop-up pauses the one
    /// below it and goes on top of the stack. Afterwards the normal panels are paused while a
    /// pop-up is open, and resumed otherwise.
    void OpenUI(PanelName name);
    /// Closes an open normal panel; a closed one is left as it is. A pop-up is refused with an
    /// error and stays open.
    void CloseNormalUI(PanelName name);
    /// CloseNormalUI's error, with the pop-up's name.
    static constexpr const char* kNotNormalPanelLog =
        "{0} is not a Normal Panel,Please use ClosePopUI instead!!!";
    /// Closes the top pop-up, and resumes the one below it, or the normal panels when none is
    /// left.
    void ClosePopUI();
    /// The warning of a ClosePopUI() with no pop-up open.
    static constexpr const char* kNoPopUpLog = "PopUI Stack is empty!";
    /// Closes every open normal panel (when a scene is left); pop-ups stay.
    void CloseAllNormalUI();
    /// Pause or resume every normal panel opened so far, open or not.
    void PauseAllNormalPanel();
    void ResumeAllNormalPanel();

    /// Opens the loading curtain, which runs the scene change once faded in, and pauses the
    /// normal panels.
    void OpenLoadingPanel();
    /// Opens the loading curtain for the first scene switch: `onFadeIndone` (can be empty) runs
    /// once it is fully faded in.
    void OpenLoadingPanel(std::function<void()> onFadeIndone);
    /// Fades the curtain out if it is open, and resumes the normal panels unless a pop-up is
    /// open.
    void CloseLoadingPanel();

    /// The panel, made (closed) on first use; null (with an error line) when its template is
    /// missing or holds no panel.
    UIBase* LoadUIBase(PanelName name);
    /// LoadUIBase's lines, with the template path: a template missing or holding no panel.
    static constexpr const char* kNoTemplateLog = "UIManager: there is no panel template at '{}'";
    static constexpr const char* kNotAPanelLog =
        "UIManager: the template at '{}' holds no panel (UIBase)";
    /// Written at debug level, with the template path, as a panel is made: panels live for the
    /// run, so the objects alive at a scene load climb once for each panel made before it.
    static constexpr const char* kPanelMadeLog = "UIManager: made the panel '{}'";
    /// With the canvas's name and template path: neither is there.
    static constexpr const char* kNoCanvasLog =
        "UIManager: there is no '{}' in the scene and no template at '{}'";
    /// The number of open pop-ups.
    int GetPopStackCount() const;
    /// The names of the open panels (active objects), in the order of PanelName.
    std::vector<std::string> OpenPanelNames() const;
    /// Whether that panel is among the open ones.
    bool IsPanelOpen(PanelName name) const;

private:
    friend class Singleton<UIManager>;
    UIManager() = default;

    /// Binds the canvas and its layers unless they are still there; false (logged) when there
    /// is no canvas to bind.
    bool EnsureCanvas();
    GameObject* FindOrMakeCanvas() const;
    /// The pop-up stack's top, skipping panels that are gone; null when empty.
    UIBase* TopPopUp();
    /// Pauses the normal panels while a pop-up is open, resumes them otherwise.
    void RefreshNormalPanels();

    Ref<GameObject> canvasObject_;
    Ref<Transform> _canvas;
    Ref<Transform> _normal;
    Ref<Transform> _pop;
    Ref<Transform> _overlay;
    std::map<PanelName, Ref<UIBase>> dicUI;
    std::map<PanelName, Ref<UIBase>> normalUI;
    std::vector<Ref<UIBase>> stackUI;
};

} // namespace pc
