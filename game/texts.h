#pragma once
// The texts that follow the language, the display names of the kinds, and the texts that are
// German whatever the language.

#include <string>
#include <string_view>

// Chosen once at start-up from Language ("Ger" or "Eng").
extern std::string ProfileComment;
extern std::string InfoPanelTitle;
extern std::string ArchiveTitle;
extern std::string CombinationText;

void FillLanguageTexts();

// The kind's name in the current language; empty for a text that is no kind key or a language
// that is neither "Ger" nor "Eng".
std::string DisplayName(std::string_view key);

// German in both languages.
inline constexpr std::string_view kQuitButtonLabel = "Beenden";
inline constexpr std::string_view kArchiveButtonLabel = "Elemente Archiv";
inline constexpr std::string_view kTrashLabel = "Mülleimer";
inline constexpr std::string_view kFoundCounterPrefix = "Gefundene Elemente: ";
inline constexpr std::string_view kPanelIdLabel = "ID:";
inline constexpr std::string_view kPanelTypeLabel = "Typ:";
inline constexpr std::string_view kPanelCoordinatesLabel = "Koordinaten:";
inline constexpr std::string_view kPanelCombinationLabel = "Kombination:";
inline constexpr std::string_view kKeyboardFailedMessage =
    "Tastatur konnte nicht initialisiert werden";
inline constexpr std::string_view kMouseFailedMessage = "Maus konnte nicht initialisiert werden";
inline constexpr std::string_view kSpriteFailedMessage = "Sprite konnte nicht initialisiert werden";
inline constexpr std::string_view kQuadFailedMessage =
    "3D Sprite konnte nicht initialisiert werden";
