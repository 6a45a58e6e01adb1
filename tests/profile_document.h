#pragma once
// The profile through a preference document, as the save and the load once went: the references
// that the save's direct formatting and the line-by-line load are held to by the tests and the
// fuzz targets.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "platform/int_text.h"
#include "tests/reference/pref_document.h"

inline std::string ProfileThroughDocument() {
    std::string ruler;
    if (Language == "Ger") ruler.assign(36, '=');
    if (Language == "Eng") ruler.assign(31, '=');
    PrefDocument doc;
    if (!ruler.empty()) doc.WriteComment(ruler);
    doc.WriteComment(ProfileComment);
    if (!ruler.empty()) doc.WriteComment(ruler);
    doc.SelectGroup("ElementsFound");
    doc.WriteInteger("ElementsFound", FoundCount);
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        if (FoundFlag(*kind) == 1) doc.WriteInteger(kind->FoundKey(), FoundFlag(*kind));
    }
    std::int32_t p = 0;
    for (const BoardElement& e : ListItems(BoardList)) {
        p += 1;
        doc.SelectGroup("Element " + std::to_string(p));
        doc.WriteInteger("ElementID", e.Id);
        doc.WriteString("ElementType", e.Type);
        doc.WriteInteger("ElementSprite2D", e.Sprite2D);
        doc.WriteInteger("ElementSprite3D", e.Sprite3D);
        doc.WriteInteger("ElementX", e.X);
        doc.WriteInteger("ElementY", e.Y);
    }
    return doc.Serialize();
}

// What a load makes of a profile's bytes when it reads them through a preference document, as
// the loader once did: the reference the line-by-line load is held to.
struct LoadedProfile {
    std::vector<std::string> Found;  // kinds flagged, in archive-slot order
    std::int32_t Count = 0;
    std::vector<BoardElement> Board;
    std::int32_t NextId = 0;
    bool operator==(const LoadedProfile& other) const {
        if (Found != other.Found || Count != other.Count || NextId != other.NextId ||
            Board.size() != other.Board.size()) {
            return false;
        }
        for (std::size_t i = 0; i < Board.size(); ++i) {
            const BoardElement& a = Board[i];
            const BoardElement& b = other.Board[i];
            if (a.Id != b.Id || a.Type != b.Type || a.Sprite2D != b.Sprite2D ||
                a.Sprite3D != b.Sprite3D || a.X != b.X || a.Y != b.Y) {
                return false;
            }
        }
        return true;
    }
};

inline LoadedProfile LoadThroughDocument(std::string bytes) {
    PrefDocument doc = PrefDocument::ParseOwned(std::move(bytes));
    LoadedProfile loaded;
    const bool hasFoundGroup = doc.SelectGroup("ElementsFound") != 0;
    const std::string countText = doc.ReadString("ElementsFound", "");
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        if (!doc.ReadString(kind->FoundKey(), "").empty()) loaded.Found.emplace_back(kind->Key);
    }
    loaded.Count = ParseInteger(countText);
    if (!hasFoundGroup) doc.SelectGroup("");
    std::string lastIdText;
    std::int32_t g = 0;
    while (doc.NextGroup() != 0) {
        if (g < std::numeric_limits<std::int32_t>::max()) g += 1;
        doc.ScanKeys();
        while (doc.NextKey() != 0) {
            if (doc.KeyName() == "ElementID") lastIdText = doc.KeyValue();
        }
        loaded.Board.push_back(BoardElement{
            g, doc.ReadString("ElementType", ""), doc.ReadInteger("ElementSprite2D", 0),
            doc.ReadInteger("ElementSprite3D", 0), doc.ReadInteger("ElementX", 0),
            doc.ReadInteger("ElementY", 0)});
    }
    const std::int32_t lastId = ParseInteger(lastIdText);
    constexpr std::int32_t kIdsLeftAtLeast = 1 << 24;
    loaded.NextId = lastId > std::numeric_limits<std::int32_t>::max() - kIdsLeftAtLeast
                        ? g
                        : std::max(lastId, g);
    return loaded;
}

// The game's state as a load left it, to compare with the reference.
inline LoadedProfile LoadedNow() {
    LoadedProfile loaded;
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        if (FoundFlag(*kind) == 1) loaded.Found.emplace_back(kind->Key);
    }
    loaded.Count = FoundCount;
    loaded.Board = ListItems(BoardList);
    loaded.NextId = NextElementId;
    return loaded;
}
