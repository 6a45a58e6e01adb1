#include "profile/profile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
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
// Set when the load had to leave out something the profile held (lines it could not take, a
// foreign or cut-short file): its bytes are kept beside it once, before the first save.
bool damagedAtStart = false;

// Where a damaged profile's bytes go: a name of its own that says what it is, never one already
// taken by an earlier copy.
std::string DamagedCopyName(int n) {
    const std::string name = std::string(kProfileFileName) + ".damaged";
    return n == 1 ? name : name + "." + std::to_string(n);
}

// Decimal digits with an optional sign, within the 32-bit range: the value is taken as written.
bool WholeInteger(std::string_view value) {
    value = PrefTrimmed(value);
    const bool negative = !value.empty() && value[0] == '-';
    if (!value.empty() && (negative || value[0] == '+')) value.remove_prefix(1);
    if (value.empty() || value.size() > 10) return false;
    std::int64_t n = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    const std::int64_t most = std::numeric_limits<std::int32_t>::max();
    return n <= (negative ? most + 1 : most);
}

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

// Before the first save over a damaged profile: its bytes kept beside it, and the player told
// where. A copy that cannot be made is said too; the save goes on, so the progress of this run
// is not lost for the sake of a file that was damaged already.
void KeepDamagedProfile() {
    if (!damagedAtStart) return;
    damagedAtStart = false;
    const std::string path(kProfileFileName);
    std::string why;
    for (int n = 1; n <= 100; ++n) {
        const std::string copy = DamagedCopyName(n);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(copy, error))) continue;
        if (PrefKeepCopy(path, copy)) {
            std::fprintf(stderr,
                         "vantoria: %s could not be read whole; what it held is kept as it was "
                         "in %s%c%s\n",
                         path.c_str(), ProfileFolder().c_str(),
                         static_cast<char>(std::filesystem::path::preferred_separator),
                         copy.c_str());
            return;
        }
        why = PrefLastError();
        break;
    }
    if (why.empty()) why = "every name for it is taken";
    std::fprintf(stderr,
                 "vantoria: %s could not be read whole, and no copy of it could be kept (%s)\n",
                 path.c_str(), why.c_str());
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
                    if (added_ != 0) damaged_ = true;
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
                } else if (!Blank(line)) {
                    damaged_ = true;  // before any group: nothing of the profile's
                }
                return;
        }
    }

    // True when the load left out something the file held: lines it could not take, elements
    // before the found kinds, a group cut short, a number it could not take as written.
    bool Damaged() const { return damaged_; }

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
    static bool Blank(const PrefLine& line) {
        return PrefTrimmed(line.Name).empty() && PrefTrimmed(line.Value).empty();
    }

    void TakeFoundKey(const PrefLine& line) {
        if (Blank(line)) return;
        if (!countSeen_ && PrefNamesEqual(line.Name, kFoundGroup)) {
            countSeen_ = true;
            foundCountText_ = PrefTrimmed(line.Value);
            if (!WholeInteger(line.Value)) damaged_ = true;
            return;
        }
        for (std::size_t i = 0; i < foundKeys_.size(); ++i) {
            if (!PrefNamesEqual(line.Name, foundKeys_[i])) continue;
            // The first key of the name counts; any value, "0" included, but an empty one.
            if (!flagSeen_[i]) flags_[i] = !PrefTrimmed(line.Value).empty();
            if (flagSeen_[i] || !flags_[i]) damaged_ = true;
            flagSeen_[i] = true;
            return;
        }
        damaged_ = true;
    }

    void TakeElementKey(const PrefLine& line) {
        if (Blank(line)) return;
        // The id is the last one stored under exactly this name, in any group walked so far.
        if (line.Name == "ElementID") {
            lastIdText_ = PrefTrimmed(line.Value);
            if (seen_.Id || !WholeInteger(line.Value)) damaged_ = true;
            seen_.Id = true;
            return;
        }
        auto first = [&](const char* name, bool& seen) {
            if (seen || !PrefNamesEqual(line.Name, name)) return false;
            seen = true;
            return true;
        };
        auto integer = [&] {
            if (!WholeInteger(line.Value)) damaged_ = true;
            return ParseInteger(line.Value, kPrefFileIntegers);
        };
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
        } else {
            damaged_ = true;  // a key no element has, or one it has already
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
        // A group without all its values: cut short, or not an element at all.
        if (!(seen_.Type && seen_.Sprite2D && seen_.Sprite3D && seen_.X && seen_.Y))
            damaged_ = true;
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
        bool Id = false, Type = false, Sprite2D = false, Sprite3D = false, X = false, Y = false;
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
    bool damaged_ = false;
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
    damagedAtStart = false;
    ProfileLoader loader;
    const bool read = PrefReadLines(path, [&](const PrefLine& line) { loader.Take(line); }) != 0;
    if (!read) {
        unreadableAtStart = PrefLastError();
        loader.Abandon();
    }
    loader.Finish();
    damagedAtStart = read && loader.Damaged();
}

bool SaveProfile() {
    const std::string path(kProfileFileName);
    if (!unreadableAtStart.empty()) {
        TellSaveFailed("die Datei konnte beim Start nicht gelesen werden (" + unreadableAtStart +
                       ") und bleibt unverändert");
        return false;
    }
    KeepDamagedProfile();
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
