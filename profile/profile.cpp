#include "profile/profile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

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

// The profile read line by line into the game's state as the file arrives, with the reads of a
// preference document: within a section the first key of a name counts (names compared without
// regard to the case of A-Z), and values lose their outer blanks.
//
// The board is the groups after the first "ElementsFound" group; a file without one (made by
// hand) is read as if every group were a board element. Until that group turns up, every group is
// taken as an element, and the elements taken are dropped again when it does.
class ProfileLoader {
   public:
    ProfileLoader() : start_(ListPosition(BoardList)) {
        for (const ElementKind* kind : DerivedKindsBySlot()) foundKeys_.push_back(kind->FoundKey());
        flags_.assign(foundKeys_.size(), false);
        flagSeen_.assign(foundKeys_.size(), false);
    }

    void Take(const PrefLine& line) {
        switch (line.Kind) {
            case PrefEntryKind::Comment:
                return;
            case PrefEntryKind::Group:
                EndSection();
                inFound_ = false;
                if (!foundSeen_ && PrefNamesEqual(line.Name, kFoundGroup)) {
                    foundSeen_ = inFound_ = true;
                    DropElements();
                } else {
                    BeginElement();
                }
                return;
            case PrefEntryKind::Key:
                if (inFound_) {
                    TakeFoundKey(line);
                } else if (inElement_) {
                    TakeElementKey(line);
                }
                return;
        }
    }

    // After the last line: the last section, the found kinds, the id sequence.
    void Finish() {
        EndSection();
        // The board grew by doubling as its groups arrived; what it holds for good is its size.
        if (added_ != 0) {
            const auto& items = ListItems(BoardList);
            if (items.capacity() - items.size() > items.size() / 16)
                ListEditItems(BoardList).shrink_to_fit();
        }
        std::size_t i = 0;
        for (const ElementKind* kind : DerivedKindsBySlot()) {
            if (flags_[i++]) {
                MarkFound(*kind);
                ShowRecipe(*kind);
            }
        }
        FoundCount = ParseInteger(foundCountText_);
        // Loaded elements are numbered 1..g; a hand-edited last id below g must not let ids
        // repeat. The stored id only continues the sequence: one so near the top that new ids
        // would run out (and repeat) starts the sequence again right after the loaded elements.
        const std::int32_t lastId = ParseInteger(lastIdText_);
        constexpr std::int32_t kIdsLeftAtLeast = 1 << 24;
        NextElementId = lastId > std::numeric_limits<std::int32_t>::max() - kIdsLeftAtLeast
                            ? g_
                            : std::max(lastId, g_);
    }

    // A file that could not be read to its end loads nothing.
    void Abandon() {
        inElement_ = false;
        DropElements();
        flags_.assign(flags_.size(), false);
        foundCountText_.clear();
    }

   private:
    void TakeFoundKey(const PrefLine& line) {
        if (!countSeen_ && PrefNamesEqual(line.Name, kFoundGroup)) {
            countSeen_ = true;
            foundCountText_ = PrefTrimmed(line.Value);
            return;
        }
        for (std::size_t i = 0; i < foundKeys_.size(); ++i) {
            if (!PrefNamesEqual(line.Name, foundKeys_[i])) continue;
            // The first key of the name counts; any value, "0" included, but an empty one.
            if (!flagSeen_[i]) flags_[i] = !PrefTrimmed(line.Value).empty();
            flagSeen_[i] = true;
            return;
        }
    }

    void TakeElementKey(const PrefLine& line) {
        // The id is the last one stored under exactly this name, in any group walked so far.
        if (line.Name == "ElementID") lastIdText_ = PrefTrimmed(line.Value);
        auto first = [&](const char* name, bool& seen) {
            if (seen || !PrefNamesEqual(line.Name, name)) return false;
            seen = true;
            return true;
        };
        auto integer = [&] { return ParseInteger(line.Value, kPrefFileIntegers); };
        if (first("ElementType", seen_.Type)) {
            type_ = PrefTrimmed(line.Value);
        } else if (first("ElementSprite2D", seen_.Sprite2D)) {
            sprite2D_ = integer();
        } else if (first("ElementSprite3D", seen_.Sprite3D)) {
            sprite3D_ = integer();
        } else if (first("ElementX", seen_.X)) {
            x_ = integer();
        } else if (first("ElementY", seen_.Y)) {
            y_ = integer();
        }
    }

    void BeginElement() {
        inElement_ = true;
        if (g_ < std::numeric_limits<std::int32_t>::max()) g_ += 1;
        type_.clear();
        sprite2D_ = sprite3D_ = x_ = y_ = 0;
        seen_ = Seen{};
    }

    void EndSection() {
        if (!inElement_) return;
        inElement_ = false;
        AddBoardElement(g_, type_, sprite2D_, sprite3D_, x_, y_);
        added_ += 1;
    }

    // Takes back the elements added so far, and the id sequence they began.
    void DropElements() {
        auto& items = ListEditItems(BoardList);
        const auto from = items.begin() + (start_ + 1);
        items.erase(from, from + static_cast<std::ptrdiff_t>(added_));
        ListSetCurrent(BoardList, start_);
        added_ = 0;
        g_ = 0;
        lastIdText_.clear();
    }

    struct Seen {
        bool Type = false, Sprite2D = false, Sprite3D = false, X = false, Y = false;
    };

    std::ptrdiff_t start_;  // the board's current position before the load
    std::size_t added_ = 0;
    std::vector<std::string> foundKeys_;  // in archive-slot order
    std::vector<bool> flags_;
    std::vector<bool> flagSeen_;
    bool foundSeen_ = false;
    bool inFound_ = false;
    bool countSeen_ = false;
    bool inElement_ = false;
    std::string foundCountText_;
    std::string lastIdText_;
    std::int32_t g_ = 0;
    std::string type_;
    std::int32_t sprite2D_ = 0, sprite3D_ = 0, x_ = 0, y_ = 0;
    Seen seen_;
};

}  // namespace

void LoadProfile() {
    const std::string path(kProfileFileName);
    // A save cut short by a crash or SIGKILL leaves its temporary file; the profile itself is
    // whole.
    PrefRemoveStaleTemps(path);
    unreadableAtStart.clear();
    ProfileLoader loader;
    if (PrefReadLines(path, [&](const PrefLine& line) { loader.Take(line); }) == 0) {
        unreadableAtStart = PrefLastError();
        loader.Abandon();
    }
    loader.Finish();
}

bool SaveProfile() {
    const std::string path(kProfileFileName);
    if (!unreadableAtStart.empty()) {
        TellSaveFailed("die Datei konnte beim Start nicht gelesen werden (" + unreadableAtStart +
                       ") und bleibt unverändert");
        return false;
    }
    // Formatted straight from the game's state into the file: the same bytes a preference
    // document of these entries writes, without building one of the whole board.
    const bool saved = PrefSaveFile(path, [](PrefWriter& out) {
        const std::string ruler = Ruler();
        if (!ruler.empty()) out.Comment(ruler);
        out.Comment(ProfileComment);
        if (!ruler.empty()) out.Comment(ruler);

        out.Group(kFoundGroup);
        out.Key(kFoundGroup, FoundCount);
        for (const ElementKind* kind : DerivedKindsBySlot()) {
            if (FoundFlag(*kind) == 1) out.Key(kind->FoundKey(), FoundFlag(*kind));
        }

        std::int32_t p = 0;
        for (const BoardElement& e : ListItems(BoardList)) {
            p += 1;
            out.GroupNumbered("Element ", p);
            out.Key("ElementID", e.Id);
            out.Key("ElementType", e.Type);
            out.Key("ElementSprite2D", e.Sprite2D);
            out.Key("ElementSprite3D", e.Sprite3D);
            out.Key("ElementX", e.X);
            out.Key("ElementY", e.Y);
        }
    });
    if (!saved) {
        TellSaveFailed(PrefLastError());
        return false;
    }
    return true;
}

bool ClaimProfile() {
    // The file the saves write, links followed: two folders linked to one profile are one game.
    if (LockProfileFile(PrefTargetOf(std::string(kProfileFileName))) != 0) return true;
    const std::string text = "Der Spielstand in diesem Ordner wird schon von einem anderen " +
                             GameTitle + " benutzt.\r\r" + WhereTheProfileIs() +
                             "\rDieses Spiel wird beendet, ohne den Spielstand anzurühren.";
    ShowMessageBox(GameTitle, text, MessageButtons::Ok);
    return false;
}
