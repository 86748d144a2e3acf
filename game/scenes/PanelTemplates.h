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
inline constexpr const char* kGalleryPanelTemplatePath = "UI/Panel/GalleryPanel";
inline constexpr const char* kGameProgressPanelTemplatePath = "UI/Panel/GameProgressPanel";
inline constexpr const char* kGameStartPanelTemplatePath = "UI/Panel/GameStartPanel";
inline constexpr const char* kNextLevelPanelTemplatePath = "UI/Panel/NextLevelPanel";
inline constexpr const char* kGameSettingPanelTemplatePath = "UI/Panel/GameSettingPanel";
inline constexpr const char* kSettingSystemPanelTemplatePath = "UI/Panel/SettingSystemPanel";
inline constexpr const char* kNewGuiderPanelTemplatePath = "UI/Panel/NewGuiderPanel";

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

/// Registers the gallery ("UI/Panel/GalleryPanel"); RegisterPanelTemplates calls it.
void RegisterGalleryPanelTemplate(TemplateRegistry& templates);
/// Registers the level's progress row ("UI/Panel/GameProgressPanel"); RegisterPanelTemplates
/// calls it, as it calls each of those below.
void RegisterGameProgressPanelTemplate(TemplateRegistry& templates);
/// Registers the start panel ("UI/Panel/GameStartPanel").
void RegisterGameStartPanelTemplate(TemplateRegistry& templates);
/// Registers the next level's offer ("UI/Panel/NextLevelPanel").
void RegisterNextLevelPanelTemplate(TemplateRegistry& templates);
/// Registers the settings button ("UI/Panel/GameSettingPanel").
void RegisterGameSettingPanelTemplate(TemplateRegistry& templates);
/// Registers the settings pop-up ("UI/Panel/SettingSystemPanel").
void RegisterSettingSystemPanelTemplate(TemplateRegistry& templates);
/// Registers the guide ("UI/Panel/NewGuiderPanel").
void RegisterNewGuiderPanelTemplate(TemplateRegistry& templates);

} // namespace pc
