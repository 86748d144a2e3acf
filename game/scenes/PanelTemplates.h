#pragma once

namespace pc {

class TemplateRegistry;

/// Resource paths of the panel canvas and the panels registered here.
inline constexpr const char* kCanvasTemplatePath = "UI/UI_Canvas";
inline constexpr const char* kLoadingPanelTemplatePath = "UI/Panel/LoadingPanel";
inline constexpr const char* kPaintStagePanelTemplatePath = "UI/Panel/PaintStagePanel";
inline constexpr const char* kKnifeCutPanelTemplatePath = "UI/Panel/KnifeCutPanel";
inline constexpr const char* kGrassStagePanelTemplatePath = "UI/Panel/GrassStagePanel";
inline constexpr const char* kExhibitStagePanelTemplatePath = "UI/Panel/ExhibitStagePanel";

/// Registers the panel canvas ("UI/UI_Canvas": "UIManagerCanvas" with the layers "Normal",
/// "Pop" and "Overlay"), the loading curtain ("UI/Panel/LoadingPanel") and the panels whose
/// templates live beside this file.
void RegisterPanelTemplates(TemplateRegistry& templates);

/// Registers the tufting stage's panel ("UI/Panel/PaintStagePanel"); RegisterPanelTemplates calls
/// it.
void RegisterPaintStagePanelTemplate(TemplateRegistry& templates);
/// Registers the knife stage's panel ("UI/Panel/KnifeCutPanel"); RegisterPanelTemplates calls it.
void RegisterKnifeCutPanelTemplate(TemplateRegistry& templates);

/// Registers the grass cut's panel ("UI/Panel/GrassStagePanel"); RegisterPanelTemplates calls it.
void RegisterGrassStagePanelTemplate(TemplateRegistry& templates);
/// Registers the exhibit stage's panel ("UI/Panel/ExhibitStagePanel"); RegisterPanelTemplates
/// calls it.
void RegisterExhibitStagePanelTemplate(TemplateRegistry& templates);

} // namespace pc
