#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/PanelType.h"

namespace pc {

class CanvasGroup;

/// Base of every panel: a component on the panel template's root. A panel is open while its
/// object is active. Its creation step is Awake, which runs when the manager makes the panel;
/// subclasses bind their buttons and register their event handlers there. Subclasses that
/// override the steps below call the base step.
class UIBase : public Component {
public:
    /// The panel's widget group: the one on its object, added there on first use. Never null.
    CanvasGroup* canvasGroup();

    /// The layer the manager puts the panel on; a setting of the template.
    PanelType panelType = PanelType::Normal;

    /// Opens the panel: activates its object, and it receives touches again.
    virtual void OnEnter();
    /// A pop-up now covers the panel: it stops receiving touches (they pass through it).
    virtual void OnPause();
    /// The cover is gone: the panel receives touches again.
    virtual void OnResume();
    /// Closes the panel: it stops receiving touches and its object is deactivated.
    virtual void OnExit();

private:
    Ref<CanvasGroup> _canvasGroup;
};

} // namespace pc
