/*
 * Lays out the wardrobe panel as a tree of UI objects and hands its builder to the template
 * registry. BuildDressUpPanel makes the root with its panel component, then the sheet, and
 * BuildTabs and BuildCell hang the class tabs and item cards on that sheet. Widgets that change
 * later are stored in the fields and lists of the panel, tab and cell components, which so hold
 * direct pointers to them. Child centres are measured from the parent's lower-left corner.
 */
#include <array>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/ResourcesManager.h"
#include "game/exhibit/DressUpClassButton.h"
#include "game/exhibit/DressUpItemButton.h"
#include "game/exhibit/DressUpPanel.h"
#include "game/flow/ContentPaths.h"
#include "game/scenes/PanelTemplates.h"
#include "game/scenes/WidgetBuild.h"

namespace pc {

namespace {

namespace paths = ContentPaths;

// The wardrobe is a sheet over the lower half of the screen, above the banner's 150 units, so
// the model stays in view above it while she changes.

constexpr Color kInk = Color::FromBytes(70, 52, 44);
constexpr Color kPlum = Color::FromBytes(128, 78, 150);
constexpr Color kCream = Color::FromBytes(255, 246, 234);
constexpr Color kCellColor = Color::FromBytes(255, 239, 226);
constexpr Color kGreen = Color::FromBytes(104, 196, 90);
constexpr Color kLockShade = Color::FromBytes(60, 44, 70, 120);

// Half of 840 below 590 puts the sheet's lower edge at 170, 20 units clear of the banner, and its
// top edge at 1010.
constexpr glm::vec2 kSheetCentre{540, 590};
constexpr glm::vec2 kSheetSize{1040, 840};
constexpr glm::vec2 kTabSize{236, 130};
constexpr int kGridColumns = 3;
constexpr int kGridRows = 2;
constexpr glm::vec2 kCellSize{290, 270};

// A tab's id is its index both here and in kDressUpTabIcons, so the two must keep the same order
// and the icons need at least as many entries.
constexpr std::array<const char*, 4> kClassNames{"Hair", "Bottoms", "Tops", "Skin"};

UiImage* Picture(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size,
                 const char* sprite, const Color& color = Color::white()) {
    UiImage* image = Block(name, parent, centre, size, color);
    image->SetSprite(ResourcesManager::Load<Sprite>(sprite));
    return image;
}

/// A touchable image with a button on it.
Button* Touchable(UiImage* image) {
    image->SetRaycastTarget(true);
    return image->gameObject()->AddComponent<Button>();
}

void BuildTabs(DressUpPanel& panel, Transform* sheet) {
    for (int id = 0; id < static_cast<int>(kClassNames.size()); ++id) {
        // Tabs 236 wide on a step of 248 have their centres at 148, 396, 644 and 892, which leaves
        // gaps of 12 and a margin of 30 at both ends of the 1040-wide sheet.
        glm::vec2 centre{148 + id * 248.0f, 730};
        UiImage* bg = RoundedPanel("img_bg", sheet, centre, kTabSize, paths::kPanel, kPlum);
        auto* tab = bg->gameObject()->AddComponent<DressUpClassButton>();
        tab->id = id;
        tab->darkColor = kPlum;
        tab->lightColor = kCream;
        tab->img_bg = bg;
        tab->img_icon =
            Picture("img_icon", bg->transform(), {118, 82}, {70, 70}, paths::kDressUpTabIcons[id]);
        tab->txt_className = Label("txt_className", bg->transform(), {118, 30}, {220, 44},
                                   kClassNames[id], 32, kCream);
        tab->btn_class = Touchable(bg);
        // Comes after the colours, images and label are assigned, so the tab has its parts when
        // this call reaches it.
        tab->DenySelected();
        panel.dressUpClassButtons.push_back(tab);
    }
}

// The index runs along the rows: 4 gives column 1 and row 1, so the centre is (520, 210). The
// steps of 305 and 290 leave 15 units between columns and 20 between rows.
DressUpItemButton* BuildCell(int index, Transform* sheet) {
    int column = index % kGridColumns;
    int row = index / kGridColumns;
    glm::vec2 centre{215 + column * 305.0f, 500 - row * 290.0f};
    UiImage* card = RoundedPanel("btn_item", sheet, centre, kCellSize, paths::kPanel, kCellColor);
    auto* cell = card->gameObject()->AddComponent<DressUpItemButton>();
    cell->itemID = index;
    Transform* at = card->transform();
    glm::vec2 middle = kCellSize * 0.5f;
    cell->img_itemIcon =
        Block("img_itemIcon", at, middle + glm::vec2(0, 28), {170, 170}, Color::white());
    cell->txt_itemName =
        Label("txt_itemName", at, {middle.x, 36}, {kCellSize.x - 20, 50}, "", 30, kInk);
    // Made after the icon and the name so that it lies over both; its partial alpha still lets
    // them show through.
    UiImage* lock = RoundedPanel("img_lock", at, middle, kCellSize, paths::kPanel, kLockShade);
    Picture("img_lockIcon", lock->transform(), {kCellSize.x - 48, kCellSize.y - 48}, {72, 72},
            paths::kLock);
    cell->img_lock = lock;
    // Reaches 12 units past the card on each side, which still fits the 15-unit gap between
    // columns. It starts switched off.
    UiImage* frame = RoundedPanel("img_frame_green", at, middle, kCellSize + glm::vec2(24, 24),
                                  paths::kDressUpFrame, kGreen);
    frame->gameObject()->SetActive(false);
    cell->img_frame_green = frame;
    cell->btn_item = Touchable(card);
    return cell;
}

void BuildDressUpPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<CanvasGroup>();
    auto* panel = root.AddComponent<DressUpPanel>();
    panel->panelType = PanelType::Normal;

    UiImage* sheetImage =
        RoundedPanel("img_sheet", root.transform(), kSheetCentre, kSheetSize, paths::kPanel);
    // The sheet takes the touches that miss its buttons, so nothing behind it reacts.
    sheetImage->SetRaycastTarget(true);
    Transform* sheet = sheetImage->transform();
    UiImage* ribbon =
        RoundedPanel("img_title", sheet, {520, 850}, {460, 110}, paths::kButtonPill, kPlum);
    Label("txt_title", ribbon->transform(), {230, 58}, {440, 90}, "Wardrobe", 56, kCream);
    BuildTabs(*panel, sheet);
    for (int index = 0; index < kGridColumns * kGridRows; ++index) {
        panel->dressUpItemButtons.push_back(BuildCell(index, sheet));
    }

    // A child of the root, not of the sheet, so its position is in panel units and it stands apart
    // from the sheet at the top left.
    UiImage* back =
        Picture("btn_back", root.transform(), {110, 1800}, {150, 150}, paths::kButtonRound, kPlum);
    Picture("img_backArrow", back->transform(), {75, 75}, {80, 80}, paths::kBackArrow, kCream);
    panel->btn_back = Touchable(back);
}

} // namespace

void RegisterDressUpPanelTemplate(TemplateRegistry& templates) {
    templates.Register(kDressUpPanelTemplatePath, Template("DressUpPanel", BuildDressUpPanel));
}

} // namespace pc
