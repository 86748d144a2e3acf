#pragma once

namespace pc {

class TemplateRegistry;

/// Resource paths of the panel canvas and the panels registered here.
inline constexpr const char* kCanvasTemplatePath = "UI/UI_Canvas";
inline constexpr const char* kLoadingPanelTemplatePath = "UI/Panel/LoadingPanel";

/// Registers the panel canvas ("UI/UI_Canvas": "UIManagerCanvas" with the layers "Normal",
/// "Pop" and "Overlay") and the loading curtain ("UI/Panel/LoadingPanel").
void RegisterPanelTemplates(TemplateRegistry& templates);

} // namespace pc
