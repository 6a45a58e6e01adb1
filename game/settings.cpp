/*
 * Holds the settings and fills them in steps that build on each other. The pointer's start needs
 * the display size, and the layout needs both the display size and the icon size, so ComputeLayout
 * comes after SetDisplaySettings and SetSpriteSettings.
 */
#include "game/settings.h"

#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"

std::int32_t DisplayWidth = 0;
std::int32_t DisplayHeight = 0;
std::int32_t DisplayDepth = 0;
std::string GameTitle;

std::int32_t PointerSize = 0;
std::int32_t PointerStartX = 0;
std::int32_t PointerStartY = 0;

std::int32_t IconSize = 0;
std::string SpawnPattern;

Point QuitButtonPos{};
Point ArchiveButtonPos{};
Point TrashPos{};
Point ArchiveCloseButtonPos{};
Point PanelPos{};
Point PanelSize{};

std::string Language;

void CreateGlobalLists() {
    ListClear(BoardList);
    // No element is left to name an unknown kind: a new run starts with the catalogue's texts.
    ForgetUnknownKindTexts();
    ListClear(ArchiveEntries);
    ListClear(ArchiveLabels);
}

void SetDisplaySettings() {
    DisplayWidth = 800;
    DisplayHeight = 600;
    DisplayDepth = 32;
    GameTitle = "Vantoria";
    Windowed = kFullScreen;
    DisplayReopenPending = kNoReopen;
}

void SetPointerSettings() {
    PointerSize = 12;
    // The top-left corner that centres the pointer: 800 / 2 - 12 / 2 = 394 across and 294 down.
    PointerStartX = DisplayWidth / 2 - PointerSize / 2;
    PointerStartY = DisplayHeight / 2 - PointerSize / 2;
}

void SetSpriteSettings() {
    IconSize = 32;
    SpawnPattern = "Tile";
}

void ComputeLayout() {
    const std::int32_t W = DisplayWidth;
    const std::int32_t H = DisplayHeight;
    const std::int32_t S = IconSize;
    // The trash sits centred at x 384, with the buttons one and a half icons to either side, at
    // 432 and 336. That leaves 16 pixels between neighbours.
    QuitButtonPos = {W / 2 - S / 2 + S + S / 2, H - 100};
    ArchiveButtonPos = {W / 2 - S / 2 - S - S / 2, H - 100};
    TrashPos = {W / 2 - S / 2, H - 100};
    ArchiveCloseButtonPos = {W - 55, 25};
    PanelPos = {20, 20};
    PanelSize = {W - 40, H - 40};
}

void SetGameDefaults() {
    // Set before FillLanguageTexts, which reads it.
    Language = "Ger";
    ClearFoundState();
    NextElementId = 0;
    ClearBoardInteraction();
}

void ClearHoverState() {
    HoverInfo = {};
    InfoPanelVisible = kPanelHidden;
}
