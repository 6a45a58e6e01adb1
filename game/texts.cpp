/*
 * Sets the interface texts from Language and looks up kind names in it. The texts fall back to
 * German for anything but "Eng" and change only when filled again, while DisplayName reads
 * Language on each call.
 */
#include "game/texts.h"

#include "game/catalogue.h"
#include "game/settings.h"

std::string ProfileComment;
std::string InfoPanelTitle;
std::string ArchiveTitle;
std::string CombinationText;

void FillLanguageTexts() {
    const bool english = Language == "Eng";
    ProfileComment =
        english ? "Here Will Be Saved The Zozevoro" : "Hier Werden Die Elemente Gespeichert";
    InfoPanelTitle = "Element";
    ArchiveTitle = english ? "Zozevoro Archive" : "Elemente Archiv";
    CombinationText.clear();
}

std::string DisplayName(std::string_view key) {
    const ElementKind* kind = FindKind(key);
    if (kind == nullptr) return {};
    if (Language == "Ger") return std::string(kind->GermanName);
    if (Language == "Eng") return std::string(kind->EnglishName);
    return {};
}
