#pragma once

namespace pc {

class TemplateRegistry;

/// Resource paths of the panel canvas and the panels registered here.
inline constexpr const char* kCanvasTemplatePath = "UI/UI_Canvas";
inline constexpr const char* kLoadingPanelTemplatePath = "UI/Panel/LoadingPanel";
inline constexpr const char* kPaintStagePanelTemplatePath = "UI/Panel/PaintStagePanel";
inline constexpr const char* kKnifeCutPanelTemplatePath = "UI/Panel/KnifeCutPanel";
inline constexpr const char* kGrassStagePanelTemplatePath = "UI/Panel/GrassStagePanel";
inline constexpr const char* kDressUpPanelTemplatePath = "UI/Panel/DressUpPanel";
inline constexpr const char* kGameSettlePanelTemplatePath = "UI/Panel/GameSettlePanel";
inline constexpr const char* kMoneyCountPanelTemplatePath = "UI/Panel/MoneyCountPanel";
inline constexpr const char* kFeelStagePanelTemplatePath = "UI/Panel/FeelStagePanel";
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

/// Registers the wardrobe ("UI/Panel/DressUpPanel"); RegisterPanelTemplates calls it.
void RegisterDressUpPanelTemplate(TemplateRegistry& templates);
/// Registers the end-of-level panel ("UI/Panel/GameSettlePanel"); RegisterPanelTemplates calls it.
void RegisterGameSettlePanelTemplate(TemplateRegistry& templates);
/// Registers the coin counter ("UI/Panel/MoneyCountPanel"); RegisterPanelTemplates calls it.
void RegisterMoneyCountPanelTemplate(TemplateRegistry& templates);
/// Registers the feel stage's panel ("UI/Panel/FeelStagePanel"); RegisterPanelTemplates calls it.
void RegisterFeelStagePanelTemplate(TemplateRegistry& templates);

} // namespace pc
