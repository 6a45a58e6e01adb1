#include "profile/profile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/folder_lock.h"
#include "platform/int_text.h"
#include "platform/message_box.h"
#include "profile/pref_file.h"

namespace {

const std::string kFoundGroup = "ElementsFound";

std::string Ruler() {
    if (Language == "Ger") return std::string(36, '=');
    if (Language == "Eng") return std::string(31, '=');
    return {};
}

// Set when the profile was there at start but could not be read: the board in it was never
// loaded, so no save may replace it.
std::string unreadableAtStart;

// The folder the profile is in, as the player can look for it: the file's name alone does not say
// where a game started from a menu or another folder keeps it.
std::string ProfileFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? "(unbekannt: " + error.message() + ")" : folder.string();
}

std::string WhereTheProfileIs() {
    return "Datei: " + std::string(kProfileFileName) + "\rOrdner: " + ProfileFolder();
}

void TellSaveFailed(const std::string& reason) {
    const std::string text = "Der Spielstand konnte nicht gespeichert werden.\r\r" +
                             WhereTheProfileIs() + "\rGrund: " + reason;
    ShowMessageBox(GameTitle, text, MessageButtons::Ok);
}

}  // namespace

void LoadProfile() {
    const std::string path(kProfileFileName);
    // A save cut short by a crash or SIGKILL leaves its temporary file; the profile itself is
    // whole.
    PrefRemoveStaleTemps(path);
    unreadableAtStart.clear();
    if (PrefOpenFile(path) == 0) unreadableAtStart = PrefLastError();

    const bool hasFoundGroup = PrefSelectGroup(kFoundGroup) != 0;
    const std::string foundCountText = PrefReadString(kFoundGroup, "");
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        // Any value counts, "0" included; only an empty or missing one does not.
        if (!PrefReadString(kind->FoundKey(), "").empty()) {
            MarkFound(*kind);
            ShowRecipe(*kind);
        }
    }
    FoundCount = ParseInteger(foundCountText);

    // Without the found group (a hand-made file) every group is read as a board element: it loads
    // what it can rather than dropping the board.
    if (!hasFoundGroup) PrefSelectGroup("");
    // Room for every group at once: a large board grows no copies of itself while it loads.
    BoardList.items.reserve(BoardList.items.size() + PrefGroupCount());
    std::string lastIdText;
    std::int32_t g = 0;
    while (PrefNextGroup() != 0) {
        if (g < std::numeric_limits<std::int32_t>::max()) g += 1;
        PrefScanKeys();
        while (PrefNextKey() != 0) {
            if (PrefKeyName() == "ElementID") lastIdText = PrefKeyValue();
        }
        const std::int32_t y = PrefReadInteger("ElementY", 0);
        const std::int32_t x = PrefReadInteger("ElementX", 0);
        const std::int32_t sprite3D = PrefReadInteger("ElementSprite3D", 0);
        const std::int32_t sprite2D = PrefReadInteger("ElementSprite2D", 0);
        const std::string type = PrefReadString("ElementType", "");
        AddBoardElement(g, type, sprite2D, sprite3D, x, y);
    }
    // Loaded elements are numbered 1..g; a hand-edited last id below g must not let ids repeat.
    // The stored id only continues the sequence: one so near the top that new ids would run out
    // (and repeat) starts the sequence again right after the loaded elements.
    const std::int32_t lastId = ParseInteger(lastIdText);
    constexpr std::int32_t kIdsLeftAtLeast = 1 << 24;
    NextElementId = lastId > std::numeric_limits<std::int32_t>::max() - kIdsLeftAtLeast
                        ? g
                        : std::max(lastId, g);
    PrefCloseFile();
}

bool SaveProfile() {
    const std::string path(kProfileFileName);
    if (!unreadableAtStart.empty()) {
        TellSaveFailed("die Datei konnte beim Start nicht gelesen werden (" + unreadableAtStart +
                       ") und bleibt unverändert");
        return false;
    }
    if (PrefCreateFile(path) == 0) {
        TellSaveFailed(PrefLastError());
        return false;
    }
    const std::string ruler = Ruler();
    if (!ruler.empty()) PrefWriteComment(ruler);
    PrefWriteComment(ProfileComment);
    if (!ruler.empty()) PrefWriteComment(ruler);

    PrefSelectGroup(kFoundGroup);
    PrefWriteInteger(kFoundGroup, FoundCount);
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        if (FoundFlag(*kind) == 1) PrefWriteInteger(kind->FoundKey(), FoundFlag(*kind));
    }

    std::int32_t p = 0;
    for (const BoardElement& e : BoardList.items) {
        p += 1;
        PrefSelectGroup("Element " + FormatInteger(p));
        PrefWriteInteger("ElementID", e.Id);
        PrefWriteString("ElementType", e.Type);
        PrefWriteInteger("ElementSprite2D", e.Sprite2D);
        PrefWriteInteger("ElementSprite3D", e.Sprite3D);
        PrefWriteInteger("ElementX", e.X);
        PrefWriteInteger("ElementY", e.Y);
    }
    if (!PrefCloseFile()) {
        TellSaveFailed(PrefLastError());
        return false;
    }
    return true;
}

bool ClaimProfile() {
    if (LockFolderOf(std::string(kProfileFileName)) != 0) return true;
    const std::string text = "Der Spielstand in diesem Ordner wird schon von einem anderen " +
                             GameTitle + " benutzt.\r\r" + WhereTheProfileIs() +
                             "\rDieses Spiel wird beendet, ohne den Spielstand anzurühren.";
    ShowMessageBox(GameTitle, text, MessageButtons::Ok);
    return false;
}
